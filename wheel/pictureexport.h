#pragma once
// Saving the chart picture: the formats and their folders, the name a picture is saved
// under, the name the save dialog suggests, and the writers of the bitmap, the JPEG file
// and the word-processor document (RTF with the picture set into it). Every writer goes
// through a temporary file in the target's folder, so a failed save leaves any earlier
// file as it was.
#include "core/civildatetime.h"
#include "core/utf8text.h"
#include "chartdata/modecodes.h"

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

// What the suggested name is made of (texts Windows-1251).
struct SuggestedNameInput {
  ChartKind displayedChartKind = ChartKind::Live;
  int twoChartView = 1;
  SecondChartKind secondChartKind = SecondChartKind::None;
  std::string caption;          // the main window's caption
  std::string chartName;        // the current chart's name
  std::string movingPointName;  // BodyName of the moving point
  CivilDateTime chartMoment;    // the current chart's universal time
  CivilDateTime movingMoment;   // the moving chart's universal time
};

// The name the save dialog offers, without folder, Windows-1251, with "." + extension:
// "Актуал - 5.03.2024  7-05 GMT.jpg" for the live chart, the caption for other charts
// (" - радикс " added for a return shown with its radix), the chart and its moving point
// with the moving moment for transits and the date alone for progressions.
// Made safe as one path component.
std::string SuggestedPictureName(const SuggestedNameInput& in, PictureFormat format);

// The picture's height as the export draws it: a return shown with its radix takes the
// screen picture's height less 20; two charts combined 700; otherwise the wheel's lowest
// point and 1106 with the aspect table, 650 without.
int ExportPictureHeight(bool twoChartsCombined, bool returnWithRadix, int screenPictureHeight,
                        int wheelCentreY, int ringOuter, bool withAspectTable);

// The RTF text of a document that holds the picture alone, fitted into the text area of
// its A4 page (both its width and its height).
std::string PictureDocumentRtf(const QImage& picture);

// Writes the picture in the format; empty on success, else the reason in Russian.
Utf8Text WritePictureFile(const QImage& picture, const std::filesystem::path& path,
                             PictureFormat format);

}  // namespace vm
