#pragma once
// Reading the chart archive DataBase.dat for a computation that needs it whole, with a
// message that says whether the file is missing or cannot be read.
#include "core/textfile.h"
#include "core/utf8text.h"

#include <string>

namespace vm {

// DataBase.dat of the program folder, or why it gave nothing.
[[nodiscard]] LinesRead ReadArchiveTellingWhy();
// The message of a failed read (the system's bytes): "Файл архива карт DataBase.dat не
// найден." or "… не удается прочитать."
std::string ArchiveReadFailureText(ReadFailure failure);

// What the folder RESERVE holds to restore a damaged archive from: its copy with the
// date and the number of charts when that reads whole, otherwise that there is no usable
// copy (none, or damaged too).
Utf8Text ReserveArchiveText();

// What is wrong with a DataBase.dat that reads: its first line that is no chart, or
// two lines that share an id, with what that means for the user; "" when every line reads
// (or the file cannot be read at all: that has its own message).
Utf8Text ArchiveDamageMessage();
// The same for the lines of the archive.
Utf8Text ArchiveDamageMessage(const Lines& archive);

}  // namespace vm
