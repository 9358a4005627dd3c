/*
 * Builds the save menu of a sheet window and its submenu of archive folders. Each item holds a
 * command that calls back into the window's interface when chosen, passing the picture format
 * where one is needed.
 */
#include "drawing/ui/archivedfilesmenu.h"
#include "ui/failureguard.h"

#include <QMenu>
#include <QMenuBar>

namespace vm {

// Items appear in the order given. The submenu belongs to saveMenu, so the caller must not delete
// the returned pointer.
QMenu* AddArchivedFilesMenu(QMenu* saveMenu, std::initializer_list<PictureFormat> order, ArchiveFolderOpener& opener) {
  QMenu* archive = saveMenu->addMenu(QStringLiteral("Архивные файлы"));
  for (const PictureFormat format : order) {
    const QString caption = format == PictureFormat::Bitmap ? QStringLiteral("формат BMP...")
                            : format == PictureFormat::Jpeg ? QStringLiteral("формат JPEG...")
                                                            : QStringLiteral("формат MS Word...");
    // The format is copied into the command, but the opener is held by reference and must outlive
    // the menu's items.
    archive->addAction(caption, saveMenu, GuardedCommand(saveMenu, [&opener, format] { opener.openArchiveFolder(format); }));
  }
  return archive;
}

QMenu* AddSheetSaveMenu(QMenuBar* bar, SheetSaveActions& actions) {
  QMenu* save = bar->addMenu(QStringLiteral("Сохранение"));
  // Makes one command per format; each refers to the caller's actions object, which must live as
  // long as the menu can be used.
  auto saveAs = [&actions](PictureFormat format) { return [&actions, format] { actions.saveSheetAs(format); }; };
  save->addAction(QStringLiteral("Сохранить в формате BMP..."), bar, GuardedCommand(bar, saveAs(PictureFormat::Bitmap)));
  save->addAction(QStringLiteral("Сохранить в формате JPEG..."), bar, GuardedCommand(bar, saveAs(PictureFormat::Jpeg)));
  save->addAction(QStringLiteral("Сохранить в формате MS Word..."), bar, GuardedCommand(bar, saveAs(PictureFormat::WordDocument)));
  save->addAction(QStringLiteral("Копировать в буфер обмена"), bar,
                  GuardedCommand(bar, [&actions] { actions.copySheetToClipboard(); }));
  save->addSeparator();
  AddArchivedFilesMenu(save, {PictureFormat::Bitmap, PictureFormat::Jpeg, PictureFormat::WordDocument}, actions);
  save->addSeparator();
  save->addAction(QStringLiteral("Справка"), bar, GuardedCommand(bar, [&actions] { actions.openSaveHelp(); }));
  return save;
}

}  // namespace vm
