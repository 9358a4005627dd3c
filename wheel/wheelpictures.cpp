#include "wheel/wheelpictures.h"

#include "core/programfolder.h"

#include <QString>

namespace vm {

QImage LoadWheelPicture(std::string_view relativeName) {
  const std::filesystem::path file = ProgramFolder::path(relativeName);
  QImage picture;
  if (!picture.load(QString::fromStdString(file.string())) || picture.isNull())
    throw WheelDrawingFailure("picture cannot be read: " + file.string());
  return picture;
}

QImage WithTransparentKey(const QImage& picture) {
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
  if (keyed.width() <= 2 || keyed.height() <= 2) return keyed;
  const QRgb key = keyed.pixel(2, 2) | 0xFF000000u;
  for (int y = 0; y < keyed.height(); ++y) {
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
