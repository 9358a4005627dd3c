/*
 * Reads picture files of the program folder, keeps them in a table shared by all threads, and
 * draws them opaque or with a key colour cleared. Both drawing functions return before loading
 * when the target is the printer, so a bad file cannot fail a printout here. Elsewhere a read
 * failure leaves as WheelDrawingFailure.
 */
#include "wheel/wheelpictures.h"

#include "core/programfolder.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace vm {
namespace {

// A picture read once and kept while its file stays as it was (same time and size): the
// wheel in motion draws the same few pictures at every step.
struct KeptPicture {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  QImage picture;
};

}  // namespace

QImage LoadWheelPicture(std::string_view relativeName) {
  static std::mutex guard;
  static QHash<QString, KeptPicture> kept;
  const std::filesystem::path file = ProgramFolder::path(relativeName);
  const QString name = QString::fromStdString(file.string());
  std::error_code timeError, sizeError;
  // Time and size are taken before the file is read: if it changes during the read, the kept stamp
  // is the old one and the next call reads again. Without a stamp the table is bypassed.
  const auto written = std::filesystem::last_write_time(file, timeError);
  const auto size = std::filesystem::file_size(file, sizeError);
  const bool known = !timeError && !sizeError;
  if (known) {
    const std::lock_guard<std::mutex> lock(guard);
    auto it = kept.constFind(name);
    if (it != kept.constEnd() && it->written == written && it->size == size) return it->picture;
  }
  QImage picture;
  if (!picture.load(name) || picture.isNull())
    throw WheelDrawingFailure("picture cannot be read: " + file.string());
  if (known) {
    // The lock is not held during the read, so two threads may load the same file; the later
    // insert replaces the earlier entry.
    const std::lock_guard<std::mutex> lock(guard);
    kept.insert(name, KeptPicture{written, size, picture});
  }
  return picture;
}

QImage WithTransparentKey(const QImage& picture) {
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
  // Pixel (2, 2) exists only from 3 x 3 upwards; smaller pictures come back unkeyed.
  if (keyed.width() <= 2 || keyed.height() <= 2) return keyed;
  const QRgb key = keyed.pixel(2, 2) | 0xFF000000u;
  for (int y = 0; y < keyed.height(); ++y) {
    // The non-const scanLine detaches the image, so the kept picture stays unaltered.
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
  return keyed;
}

void DrawPictureFile(DrawingPrimitives& draw, const DrawingState& state, std::string_view name,
                     int x, int y) {
  if (state.target == kTargetPrinter) return;
  draw.image(x, y, LoadWheelPicture(name));
}

void DrawKeyedPictureFile(DrawingPrimitives& draw, const DrawingState& state,
                          std::string_view name, int x, int y) {
  if (state.target == kTargetPrinter) return;
  draw.image(x, y, WithTransparentKey(LoadWheelPicture(name)));
}

}  // namespace vm
