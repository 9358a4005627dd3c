#pragma once
// The submenu "Архивные файлы" of a sheet window's save menu: one item per picture format,
// in the window's own order, each opening the folder of the pictures saved in that format.
#include "drawing/pictureexport.h"

#include <initializer_list>

class QMenu;
class QMenuBar;

namespace vm {

// What an item of "Архивные файлы" asks of its window.
class ArchiveFolderOpener {
 public:
  virtual ~ArchiveFolderOpener() = default;
  virtual void openArchiveFolder(PictureFormat format) = 0;
};

QMenu* AddArchivedFilesMenu(QMenu* saveMenu, std::initializer_list<PictureFormat> order, ArchiveFolderOpener& opener);

// What the menu "Сохранение" of a forecast sheet asks of its window; "Архивные файлы" too.
class SheetSaveActions : public ArchiveFolderOpener {
 public:
  virtual void saveSheetAs(PictureFormat format) = 0;  // "Сохранить в формате …"
  virtual void copySheetToClipboard() = 0;             // "Копировать в буфер обмена"
  virtual void openSaveHelp() = 0;                     // "Справка"
};
// The menu "Сохранение" of a forecast sheet: BMP, JPEG, MS Word, the clipboard, the
// archived files of the three formats and the help topic.
QMenu* AddSheetSaveMenu(QMenuBar* bar, SheetSaveActions& actions);

}  // namespace vm
