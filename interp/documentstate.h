#pragma once
// The documents' state: the option windows' choices, the document last composed, and the
// opener's request and flags. One object for the whole run; the shell hands it to the
// windows that use it.
#include "interp/documentoptions.h"
#include "interp/interpretationdocument.h"

#include <set>
#include <string>
#include <vector>

namespace vm {

struct DocumentState {
  DocumentOptions options;
  InterpretationDocument document;  // the document last composed
  // The file the opener opens next: relative to the program folder ("TEXTS\Radix.txt",
  // "Радикс\Иван .rtf") or absolute. Windows-1251.
  std::string pendingDocumentPath;
  std::string openedFileName;  // the part after the last '\' of the last opening
  // The lines a reader showed when its source text was asked for: the editor opens at
  // their paragraph's key (Windows-1251; empty: at the start).
  std::vector<std::string> pendingSourceAnchor;
  bool composedDocument = false;           // an option window has just asked for a document
  bool showInViewer = false;               // the composed document goes to the program's own viewer,
                                           // its caption naming the file it was saved to
  bool continuation = false;               // read the next opening aloud whatever the options say
  bool continuationPromptPending = false;  // a split waits for its first half to be read
  bool fileMessageShown = false;           // a save failure's message is on screen
  // Unreadable lines of rule files already reported this session (RuleFileFaultMessageOnce).
  std::set<std::string> reportedRuleFaults;
};

}  // namespace vm
