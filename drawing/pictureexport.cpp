/*
 * Saves a picture as a bitmap, a JPEG or a word-processor document, and supplies the matching
 * extension, folder name and file name. The document is RTF text with the picture embedded as PNG
 * and shrunk to the page if needed. Both ways of writing report through the returned text: empty
 * means success, otherwise it is a message for the user.
 */
#include "drawing/pictureexport.h"

#include "core/rtf.h"
#include "core/textfile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cctype>

namespace vm {

namespace {

std::string lowerAscii(std::string s) {
  // The character is taken as unsigned because tolower is undefined for negative values, which
  // bytes of non-Latin UTF-8 letters can be.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A Russian reason for a failed write of the file.
Utf8Text failure(const std::filesystem::path& path, const QString& why) {
  return "Не удалось сохранить файл «" + Utf8Text(path.string()) + "»: " + Utf8FromQString(why);
}

}  // namespace

const char* PictureExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bitmap: return "bmp";
    case PictureFormat::Jpeg: return "jpg";
    case PictureFormat::WordDocument: return "doc";
  }
  return "bmp";
}

const char* PictureFolderName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bitmap: return "BMP";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::WordDocument: return "MS Word";
  }
  return "BMP";
}

// Adds the extension unless the name already ends in it in any letter case, then rewrites the last
// three characters in lower case: "a.JPG" becomes "a.jpg", and "a.png" saved as a bitmap becomes
// "a.png.bmp". A document name keeps the case it was typed in.
std::string PictureTargetName(const std::string& chosenUtf8, PictureFormat format) {
  const std::string ext = PictureExtension(format);
  std::string name = chosenUtf8;
  const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  if (lowerAscii(tail) != "." + ext) name += "." + ext;
  if (format != PictureFormat::WordDocument) name.replace(name.size() - 3, 3, ext);
  return name;
}

std::string PictureDocumentRtf(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  RtfRun run;
  run.picture.bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
  run.picture.widthPixels = picture.width();
  run.picture.heightPixels = picture.height();
  // The text area of the document's A4 page, less a line for the paragraph holding the
  // picture: a taller or wider picture is shrunk to it, keeping its proportions; a smaller
  // one keeps its size.
  constexpr long long kAreaWidth = kRtfTextWidthTwips;
  constexpr long long kAreaHeight = kRtfTextHeightTwips - 360;
  // Fifteen twips a pixel corresponds to 96 pixels an inch. The 64-bit type leaves room for the
  // products below.
  long long width = picture.width() * 15LL;
  long long height = picture.height() * 15LL;
  // For an area of 9000 by 14000, a picture of 15000 by 12000 compares 210 million with 108
  // million, so width is the tighter side: it becomes 9000 and the height 12000 * 9000 / 15000 =
  // 7200.
  if (width > kAreaWidth || height > kAreaHeight) {
    // Scale by the tighter side: width * h / w against height * h / w in integers.
    if (width * kAreaHeight >= height * kAreaWidth) {
      height = height * kAreaWidth / width;
      width = kAreaWidth;
    } else {
      width = width * kAreaHeight / height;
      height = kAreaHeight;
    }
  }
  run.picture.widthTwips = static_cast<int>(width);
  run.picture.heightTwips = static_cast<int>(height);
  RtfParagraph paragraph;
  paragraph.runs.push_back(run);
  RtfDocument document;
  document.paragraphs.push_back(paragraph);
  return WriteRtf(document);
}

Utf8Text WritePictureFile(const QImage& picture, const std::filesystem::path& path,
                             PictureFormat format) {
  if (picture.isNull()) return failure(path, QStringLiteral("рисунок пуст."));
  if (format == PictureFormat::WordDocument) {
    if (!WriteFileAtomic(path, PictureDocumentRtf(picture)))
      return failure(path, QStringLiteral("запись на диск не удалась."));
    return {};
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
  // encoding leaves an earlier picture of that name as it was.
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly))
    return failure(path, QStringLiteral("папка недоступна для записи или не существует."));
  QImageWriter writer(&file, format == PictureFormat::Jpeg ? "jpeg" : "bmp");
  if (format == PictureFormat::Jpeg) writer.setQuality(90);
  if (!writer.write(picture)) {
    file.cancelWriting();
    return failure(path, QStringLiteral("рисунок не удалось записать в этом формате."));
  }
  // Errors met while the data is flushed or the file renamed show up only here, after the writer
  // has reported success.
  if (!file.commit()) return failure(path, QStringLiteral("запись на диск не удалась."));
  return {};
}

}  // namespace vm
