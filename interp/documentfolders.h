#pragma once
// The folders of the program folder that keep the interpretation documents of the natal
// chart and of the returns (UTF-8): the documents are written there, the archive commands
// open them and the reader offers to split a long natal document.

namespace vm {

inline constexpr const char* kRadixDocumentFolder = "Радикс";
inline constexpr const char* kSolarDocumentFolder = "Соляр";
inline constexpr const char* kLunarDocumentFolder = "Лунар";

}  // namespace vm
