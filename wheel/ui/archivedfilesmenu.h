#pragma once
// The submenu "Архивные файлы" of a sheet window's save menu: one item per picture format,
// in the window's own order, each opening the folder of the pictures saved in that format.
#include "wheel/pictureexport.h"

#include <functional>
#include <initializer_list>

class QMenu;
class QMenuBar;

namespace vm {

QMenu* AddArchivedFilesMenu(QMenu* saveMenu, std::initializer_list<PictureFormat> order,
                            std::function<void(PictureFormat)> openFolder);

// What the menu "Сохранение" of a forecast sheet does.
struct SheetSaveActions {
  std::function<void(PictureFormat)> saveAs;      // "Сохранить в формате …"
  std::function<void()> copyToClipboard;          // "Копировать в буфер обмена"
  std::function<void(PictureFormat)> openFolder;  // "Архивные файлы"
  std::function<void()> help;                     // "Справка"
};
// The menu "Сохранение" of a forecast sheet: BMP, JPEG, MS Word, the clipboard, the
// archived files of the three formats and the help topic.
QMenu* AddSheetSaveMenu(QMenuBar* bar, SheetSaveActions actions);

}  // namespace vm
