#pragma once
// The message of a file a window was asked to open and could not read.
#include "core/textfile.h"

#include <QString>

#include <filesystem>

namespace vm {

// "Файл «name» не найден." or "Файл «name» не удается прочитать.", by the file's name.
QString FileReadFailureText(const std::filesystem::path& file, ReadFailure failure);

}  // namespace vm
