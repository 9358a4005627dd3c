#pragma once
// The "Сохранение" commands of the sheet windows: the save dialog opened in the format's
// folder with the name the window suggests, the picture written there, and the open dialog
// on a format's folder of earlier pictures.
#include "wheel/pictureexport.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vm {

// Asks where to save (starting in the format's folder, offering suggestedName), writes the
// picture there and returns the file written (UTF-8). Nothing when the user cancels or the
// file cannot be written; a failure is told to the user in Russian.
std::optional<std::string> SaveSheetPictureAs(QWidget* parent, PictureFormat format, const QString& suggestedName,
                                              const std::function<QImage()>& picture);

// The open dialog on the format's folder: the file chosen, nothing when cancelled.
std::optional<QString> ChoosePictureInArchive(QWidget* parent, PictureFormat format);

}  // namespace vm
