#pragma once
#include <QString>

namespace vm {

inline constexpr const char* kVersionText = "8.3";
QString applicationTitle();  // "Velmora 8.3"

}  // namespace vm
