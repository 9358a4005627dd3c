#pragma once
// The opener of documents and source texts: what to do with a path handed over by a
// composer, a "?" button or an archive command, and the split of a long radix document
// before it is read aloud. The decisions are plain functions; the window that carries them
// out is DocumentOutputWindow.
#include "chartdata/modecodes.h"
#include "interp/documentoptions.h"

#include <cstddef>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

inline constexpr std::size_t kReadAloudLimit = 200000;  // characters read aloud at once

enum class OpenAction {
  EditSourceText,   // a ".txt" text: the built-in text editor
  OpenWithDesktop,  // the desktop's program for the file type
  ReadAloud,        // the help viewer reads it
  OfferSplit,       // too long to read at once: offer to split it in two
  Unreadable,       // the document cannot be read to count it
};

// The real file of a pending path: absolute paths as they are, others under the program
// folder (a bare file name too: it never means the file opened before).
std::filesystem::path PendingDocumentFile(std::string_view pendingPath,
                                          const std::filesystem::path& programFolder);
// The name after the last '\' or '/' (the whole path when there is none), at most 99
// characters.
std::string OpenedFileNameOf(std::string_view pendingPath);
bool IsSourceTextPath(std::string_view pendingPath);  // ends in ".txt", any case

// What the window's reading switches say; filled by the shell from its windows.
struct ReadingSwitches {
  ChartKind displayedKind = ChartKind::Natal;
  bool monthInterpretationShown = false;  // the month interpretation window is up
  bool monthInterpretationReads = false;  // its "Озвучивать тексты" is ticked
  bool quesitedReads = false;             // the quesited window's reading box
  bool synastryReads = false;             // the synastry window's "Озвучить текст"
};
// Whether a just composed document is read aloud rather than opened.
bool ComposedDocumentReadAloud(const DocumentOptions& options, const ReadingSwitches& s);

// The decision for a document (not a source text). `characters` is the file's size, or
// nothing when it cannot be read.
OpenAction DocumentAction(std::string_view pendingPath, bool readAloud, bool legacyWindows,
                          std::optional<std::size_t> characters);

// Splits a radix document into "<name> - 1 .rtf" and "<name> - 2 .rtf" beside it, at a
// paragraph boundary, each half a whole RTF document. False when the source cannot be
// read as RTF or a half cannot be written.
bool SplitDocumentFile(const std::filesystem::path& source, const std::filesystem::path& firstHalf,
                       const std::filesystem::path& secondHalf);
// The path of the second half from the first: " - 1 .rtf" becomes " - 2 .rtf".
std::string SecondHalfPath(std::string_view firstHalfPath);

}  // namespace vm
