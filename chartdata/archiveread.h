#pragma once
// Reading the chart archive DataBase.dat for a computation that needs it whole, with a
// message that says whether the file is missing or cannot be read.
#include "core/textfile.h"

#include <string>

namespace vm {

// DataBase.dat of the program folder, or why it gave nothing.
[[nodiscard]] LinesRead readArchiveTellingWhy();
// The message of a failed read (the system's bytes): "Файл архива карт DataBase.dat не
// найден." or "… не удается прочитать."
std::string ArchiveReadFailureText(ReadFailure failure);

}  // namespace vm
