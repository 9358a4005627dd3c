#pragma once
// Saving a picture (the chart's or a sheet's): the formats and their folders, the name a
// picture is saved under, and the writers of the bitmap, the JPEG file and the
// word-processor document (RTF with the picture set into it). Every writer goes
// through a temporary file in the target's folder, so a failed save leaves any earlier
// file as it was.
#include "core/utf8text.h"

#include <QImage>

#include <array>
#include <filesystem>
#include <string>

namespace vm {

enum class PictureFormat {
  Bitmap,        // "bmp": a Windows bitmap, folder BMP
  Jpeg,          // "jpg": a JPEG file, folder JPEG
  WordDocument,  // "doc": a word-processor document holding the picture, folder MS Word
};

// The extension word of a format: "bmp", "jpg", "doc".
const char* PictureExtension(PictureFormat format);
// The folder of the program folder the save dialog starts in: "BMP", "JPEG", "MS Word".
const char* PictureFolderName(PictureFormat format);

// The name a picture is written under, from the name chosen in the dialog (UTF-8): when
// its last four characters, compared without regard to case, are not "." + extension, the
// extension is appended; a bitmap or JPEG name then ends with the extension in lower case
// ("x.png" → "x.png.bmp", "x.BMP" → "x.bmp", "x" → "x.jpg"); a document keeps the spelling
// ("x.DOC" stays).
std::string PictureTargetName(const std::string& chosenUtf8, PictureFormat format);

// The RTF text of a document that holds the picture alone, fitted into the text area of
// its A4 page (both its width and its height).
std::string PictureDocumentRtf(const QImage& picture);

// Writes the picture in the format; empty on success, else the reason in Russian.
Utf8Text WritePictureFile(const QImage& picture, const std::filesystem::path& path,
                             PictureFormat format);

}  // namespace vm
