#pragma once
// The "Сохранение" commands of the sheet windows: the save dialog opened in the format's
// folder with the name the window suggests, the picture written there, and the open dialog
// on a format's folder of earlier pictures.
#include "drawing/pictureexport.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vm {

// Asks where to save (starting in the format's folder, offering suggestedName) and has
// `write` write the sheet there; `write` returns the Russian text of a failure, empty when
// the file was written. A name that gained the format's extension and names a file that is
// there already is asked about first (the dialog asked only about the name it showed).
// Returns the file written (UTF-8); nothing when the user cancels or the file cannot be
// written, a failure being told to the user.
std::optional<std::string> SaveSheetAs(QWidget* parent, PictureFormat format, const QString& suggestedName,
                                       const std::function<Utf8Text(const std::filesystem::path&)>& write);
// The same for a sheet that is one picture.
std::optional<std::string> SaveSheetPictureAs(QWidget* parent, PictureFormat format, const QString& suggestedName,
                                              const std::function<QImage()>& picture);

// The open dialog on the format's folder: the file chosen, nothing when cancelled.
std::optional<QString> ChoosePictureInArchive(QWidget* parent, PictureFormat format);

}  // namespace vm
