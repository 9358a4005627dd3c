#pragma once
// The void-of-course Moon: whether the Moon makes no major aspect to the Sun or a planet
// before it leaves its sign, and its last aspect.
#include "chart/chartstore.h"

#include <string>

namespace vm {

// Two blanks when an aspect perfects before the Moon leaves its sign; otherwise
// "VOC _.  Last aspect: " with the glyphs of the body and the aspect last made within
// 3500 minutes, or "VOC _." alone when there was none. Reads the store's T and bodies.
std::string VoidOfCourseMoonText(const ChartStore& store);

}  // namespace vm
