/*
 * Asks for a file in the folder of a picture format and hands the path to a writer.
 * SaveSheetPictureAs() is SaveSheetAs() with a writer that makes the image, so the picture is made
 * after the user has settled on a file. ChoosePictureInArchive() starts in the same folder to pick
 * an existing file.
 */
#include "drawing/ui/sheetsaving.h"

#include "ui/messages.h"
#include "ui/filequestions.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace vm {
namespace {

std::filesystem::path folderOf(PictureFormat format) {
  const std::filesystem::path dir = ProgramFolder::path(PictureFolderName(format));
  std::error_code ec;
  // With ec given, a failure does not throw; the path is returned whether or not the folder could
  // be made.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace

std::optional<std::string> SaveSheetAs(QWidget* parent, PictureFormat format, const QString& suggestedName,
                                       const std::function<Utf8Text(const std::filesystem::path&)>& write) {
  const std::filesystem::path dir = folderOf(format);
  const QString extension = QString::fromLatin1(PictureExtension(format));
  const QString filter = format == PictureFormat::WordDocument ? QStringLiteral("Документ (*.doc)")
                                                               : QStringLiteral("Рисунок (*.%1)").arg(extension);
  const QString suggested = QString::fromStdString(dir.string()) + QLatin1Char('/') + suggestedName;
  const QString chosen = AskFileToSave(parent, QStringLiteral("Сохранение"), suggested, filter);
  if (chosen.isEmpty()) return std::nullopt;  // cancelled: nothing is written
  const std::string target = PictureTargetName(chosen.toStdString(), format);
  // The names are compared first, so a name taken over unchanged is not asked about twice.
  if (target != chosen.toStdString() && std::filesystem::exists(std::filesystem::path(target)) &&
      !Messages().ask(parent, parent ? parent->windowTitle().trimmed() : QString(),
                      QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QString::fromStdString(target))))
    return std::nullopt;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Utf8Text failure = write(std::filesystem::path(target));
  // The busy cursor comes off before the failure message, which waits for the user.
  QApplication::restoreOverrideCursor();
  if (!failure.empty()) {
    Messages().inform(parent, failure.toQString());
    return std::nullopt;
  }
  return target;
}

std::optional<std::string> SaveSheetPictureAs(QWidget* parent, PictureFormat format, const QString& suggestedName,
                                              const std::function<QImage()>& picture) {
  // Capturing picture by reference is enough, since SaveSheetAs() calls the writer before it
  // returns and does not keep it.
  return SaveSheetAs(parent, format, suggestedName, [&picture, format](const std::filesystem::path& target) {
    return WritePictureFile(picture(), target, format);
  });
}

std::optional<QString> ChoosePictureInArchive(QWidget* parent, PictureFormat format) {
  const std::filesystem::path dir = folderOf(format);
  const QString chosen =
      AskFileToOpen(parent, QStringLiteral("Открыть"), QString::fromStdString(dir.string()));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

}  // namespace vm
