#pragma once
// The fixed-pitch face of the lists whose columns line up ("Courier New" of the system,
// a free monospaced face here).
#include <QFont>

namespace vm {

QFont FixedPitchFont(int pointSize = 10);

}  // namespace vm
