#pragma once
// The interpretation documents as the main window reaches them: the output window, the
// four option windows, the archive-folder commands, the notes of a chart and the
// composition of the documents the option windows ask for (registered as
// SharedAppServices().documents while the main window exists).
#include "app/appservices.h"
#include "app/menuitems.h"
#include "interp/documents.h"

#include <QString>

#include <filesystem>
#include <functional>

#include <memory>
#include <string>

namespace vm {

class DocumentOutputWindow;
class ElectionThemesWindow;
class MainShell;
class RadixInterpretationWindow;
class RelocationInterpretationWindow;
class ReturnInterpretationWindow;

// The folder of an archive command below the program folder (UTF-8), and the check item
// whose mark makes the opened document be read aloud (None: no such item).
struct ArchiveFolderCommand {
  MenuItemId item;
  const char* folder;
  MenuItemId readingItem;
};
const std::vector<ArchiveFolderCommand>& ArchiveFolderCommands();

// The notes document of a chart: name, universal date and time, place (made safe as one
// file name), in the folder ЗАМЕТКИ.
std::string NotesFileName(const std::string& name, int day, int month, int year, int hour,
                          int minute, int second, const std::string& place);

class DocumentWindowSet : public DocumentComposer {
 public:
  // hooks writes what the horary subsystem gives the documents (the lost-object judgement).
  DocumentWindowSet(MainShell& mainWindow, DocumentHooks& hooks);
  ~DocumentWindowSet() override;

  void composeRadixDocument() override;
  void composeRelocationDocument() override;
  void composeLostObjectDocument() override;

  DocumentOutputWindow& output() { return *output_; }
  RadixInterpretationWindow& radixOptions() { return *radix_; }
  ReturnInterpretationWindow& returnOptions() { return *return_; }
  RelocationInterpretationWindow& relocationOptions() { return *relocation_; }
  ElectionThemesWindow& electionThemes() { return *election_; }
  // The quesited window's "Интерпретация" of a lost object: the output window waits and
  // the dispatcher composes the document, which is saved and shown in the program's own
  // viewer naming its file; readAloud is the window's reading box.
  void requestLostObjectDocument(bool readAloud);

  // A document another window composed (the synastry): saved in its archive folder and
  // opened, read aloud when asked.
  void saveDocument(const ComposedDocument& composed, bool readAloud);
  // The open dialog on an archive folder (relative, UTF-8); the file chosen is opened.
  void openArchiveFolder(const std::string& folderUtf8, bool readAloud);

  // Runs an archive-folder command with the file the dialog would give (tests); an empty
  // choice is a cancelled dialog.
  void openArchiveFile(MenuItemId item, const std::string& chosenUtf8Path);

 private:
  class OutputShell;
  class OptionShell;
  void connectMenus();
  void prepareForOptionWindow();
  void requestDocument(bool relocation);
  void archiveCommand(const ArchiveFolderCommand& c);
  void openNotes();
  // Saves a composed document and asks the opener for it; inViewer: shown in the program's
  // own viewer under the name of its file instead of the desktop's program.
  void save(const ComposedDocument& composed, bool inViewer = false);

  MainShell& main_;
  std::unique_ptr<OutputShell> outputShell_;
  std::unique_ptr<OptionShell> documentShell_;  // radix, return and election windows
  std::unique_ptr<OptionShell> relocationShell_;
  DocumentOutputWindow* output_ = nullptr;
  RadixInterpretationWindow* radix_ = nullptr;
  ReturnInterpretationWindow* return_ = nullptr;
  RelocationInterpretationWindow* relocation_ = nullptr;
  ElectionThemesWindow* election_ = nullptr;
  DocumentHooks& hooks_;
  bool quesitedReads_ = false;
};

}  // namespace vm
