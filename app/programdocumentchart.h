#pragma once
// The main window's chart as an interpretation document reads it: the program's chart
// context in the kind the main window shows.
#include "interp/documentchart.h"

namespace vm {

DocumentChart ProgramDocumentChart();

}  // namespace vm
