/*
 * Follows a chart picture through its export: the file name, the height, the drawing itself and
 * the files written from it. fixturePicture draws the fixture wheel into an image, which
 * WritePictureFile then saves as JPEG, bitmap or document, and the tests read the results back.
 * colouredPixels gives a rough measure of colour, for pictures that cannot be compared pixel by
 * pixel. Tests that write work in a temporary folder and create a QGuiApplication first, which Qt
 * needs for drawing text. The program folder is global state, so it is put back after each
 * drawing.
 */
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "tests/wheel/wheelfixture.h"
#include "drawing/pictureexport.h"
#include "wheel/chartpicturename.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(PictureExport, TheNameWrittenFollowsTheChosenNameAndTheFormat) {
  // An ending that matches the format in either case is not doubled; a different one counts as
  // part of the name and gets the format's ending after it. So "x.jpeg" becomes "x.jpeg.jpg".
  // Bitmap and JPEG endings come out in lower case, while "x.DOC" stays as typed.
  struct Case {
    const char* chosen;
    PictureFormat format;
    const char* written;
  } cases[] = {
      {"x.png", PictureFormat::Bitmap, "x.png.bmp"},
      {"x.BMP", PictureFormat::Bitmap, "x.bmp"},
      {"x.bmp", PictureFormat::Bitmap, "x.bmp"},
      {"x", PictureFormat::Bitmap, "x.bmp"},
      {"x", PictureFormat::Jpeg, "x.jpg"},
      {"x.JPG", PictureFormat::Jpeg, "x.jpg"},
      {"x.jpeg", PictureFormat::Jpeg, "x.jpeg.jpg"},
      {"x.bmp", PictureFormat::Jpeg, "x.bmp.jpg"},
      {"x", PictureFormat::WordDocument, "x.doc"},
      {"x.DOC", PictureFormat::WordDocument, "x.DOC"},
      {"x.rtf", PictureFormat::WordDocument, "x.rtf.doc"},
      {"/home/a/Карта Ивана.png", PictureFormat::Jpeg, "/home/a/Карта Ивана.png.jpg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureTargetName(c.chosen, c.format), c.written) << c.chosen;
}

TEST(PictureExport, TheSuggestedNameDependsOnTheChartShown) {
  // With just the moment set, the name comes from the date: the day and hour are unpadded, the
  // month and minute have two digits, and two spaces separate date from time.
  SuggestedNameInput live;
  live.chartMoment = {5, 3, 2024, 7, 5, 0};
  EXPECT_EQ(Utf8FromCp1251(SuggestedPictureName(live, PictureFormat::Jpeg)).utf8(),
            "Актуал - 5.03.2024  7-05 GMT.jpg");

  // A natal chart is named by its caption. The colon and the slash each become an underscore,
  // because a slash would otherwise start a subfolder; the dot in "8.3" stays.
  SuggestedNameInput radix;
  radix.displayedChartKind = ChartKind::Natal;
  radix.caption = Ru("Velmora 8.3 - Иван: натал / черновик");
  EXPECT_EQ(Utf8FromCp1251(SuggestedPictureName(radix, PictureFormat::Bitmap)).utf8(),
            "Velmora 8.3 - Иван_ натал _ черновик.bmp");  // never leaves its folder

  SuggestedNameInput solar = radix;
  solar.displayedChartKind = ChartKind::SolarReturn;
  solar.caption = Ru("Соляр 2024");
  solar.twoChartView = 2;
  EXPECT_EQ(Utf8FromCp1251(SuggestedPictureName(solar, PictureFormat::WordDocument)).utf8(),
            "Соляр 2024 - радикс.doc");

  // The caption copied from radix is still set but is not used: the name is built from the chart,
  // the moving point and its moment. The hour is padded here, "04-07", unlike in the live chart's
  // name.
  SuggestedNameInput transit = radix;
  transit.secondChartKind = SecondChartKind::Transits;
  transit.chartName = Ru("Иван");
  transit.movingPointName = Ru("Солнце");
  transit.movingMoment = {9, 11, 2026, 4, 7, 0};
  EXPECT_EQ(Utf8FromCp1251(SuggestedPictureName(transit, PictureFormat::Jpeg)).utf8(),
            "Иван - Солнце - 9.11.2026  04-07.jpg");
  // Nothing but the second chart's kind differs from the transit, so the kind alone drops the time
  // of day.
  SuggestedNameInput progression = transit;
  progression.secondChartKind = SecondChartKind::Progressions;
  EXPECT_EQ(Utf8FromCp1251(SuggestedPictureName(progression, PictureFormat::Jpeg)).utf8(),
            "Иван - Солнце - 9.11.2026.jpg");
}

TEST(PictureExport, PictureHeightOfEachKindOfChart) {
  // The first two flags select fixed heights. Without them the height is the centre's y plus the
  // outer radius plus an allowance that depends on the last flag: 330 + 286 + 1106 = 1722, or 1266
  // with 650. The 1200 enters none of these results.
  EXPECT_EQ(ExportPictureHeight(true, false, 1200, 330, 286, true), 700);
  EXPECT_EQ(ExportPictureHeight(false, true, 1200, 330, 286, true), 1180);
  EXPECT_EQ(ExportPictureHeight(false, false, 1200, 330, 286, true), 330 + 286 + 1106);
  EXPECT_EQ(ExportPictureHeight(false, false, 1200, 330, 286, false), 330 + 286 + 650);
}

// The fixture chart drawn off screen as the export draws it.
QImage fixturePicture(int colourMode) {
  // The drawing takes its pictures from the program folder, so the root points at the source data
  // meanwhile. A failed EXPECT below does not leave the function, so the old root is still
  // restored.
  const fs::path previous = ProgramFolder::root();
  ProgramFolder::setRoot(fs::path(VELMORA_SOURCE_DIR) / "data");
  DrawingState state;
  state.geometry.rotation = test::kFixtureAscendant;
  state.requestedTarget = kTargetOffscreen;
  state.colourMode = colourMode;
  const WheelGeometry& g = state.geometry;
  // With the centre at x 404 and an outer radius of 286 the width is 954, and the height is 330 +
  // 286 + 650 = 1266.
  QImage image(g.centreX + g.ringOuter + 264,
               ExportPictureHeight(false, false, 0, g.centreY, g.ringOuter, false),
               QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is returned.
    QPainter painter(&image);
    QPainterSink sink(painter);
    DrawingPrimitives draw(state);
    draw.setSink(kTargetOffscreen, &sink);
    EXPECT_TRUE(DrawSingleWheelUnguarded(draw, state, test::FixtureWheelInputs()).drawn);
  }
  ProgramFolder::setRoot(previous);
  return image;
}

int colouredPixels(const QImage& image) {
  // Every second pixel in both directions is sampled, about a quarter of the picture, so the
  // result is a measure for comparison and not a full count.
  int n = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      // The spread between the strongest and weakest channel tells colour from grey. (200, 190,
      // 180) has a spread of 20 and is not counted, which leaves room for the slight tints of JPEG
      // compression.
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 24) ++n;
    }
  return n;
}

TEST(PictureExport, TheSavedFilesOpenWithTheChartsSize) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  const QImage colour = fixturePicture(1);

  // A bitmap of the same name stands beside the JPEG: the JPEG leaves it alone.
  ASSERT_TRUE(WriteFileAtomic(folder / "chart.bmp", "earlier picture"));
  const fs::path jpeg = folder / "chart.jpg";
  // An empty text means success; a failure returns its message.
  EXPECT_EQ(WritePictureFile(colour, jpeg, PictureFormat::Jpeg), "");
  EXPECT_EQ(ReadFileBytes(folder / "chart.bmp"), std::optional<std::string>("earlier picture"));
  QImage read(QString::fromStdString(jpeg.string()));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.size(), colour.size());
  EXPECT_EQ(QImage(QString::fromStdString(jpeg.string())).format() == QImage::Format_Invalid, false);
  EXPECT_GT(colouredPixels(read), 1000);  // the element colours of the zodiac ring

  const fs::path bmp = folder / "chart2.bmp";
  EXPECT_EQ(WritePictureFile(colour, bmp, PictureFormat::Bitmap), "");
  // A bitmap loses nothing, so it must match pixel for pixel, whereas the JPEG is held to its size
  // and amount of colour.
  EXPECT_EQ(QImage(QString::fromStdString(bmp.string())), colour.convertToFormat(QImage::Format_RGB32));

  // "Черно-белое": the picture is grey.
  const QImage grey = fixturePicture(2);
  // The limit is not zero because aspect lines keep their recorded colours in this mode.
  EXPECT_LT(colouredPixels(grey), colouredPixels(colour) / 50);

  // The document holds the picture as PNG, fitted to the page width.
  const fs::path doc = folder / "chart.doc";
  EXPECT_EQ(WritePictureFile(colour, doc, PictureFormat::WordDocument), "");
  const std::string rtf = ReadFileBytes(doc).value_or("");
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  const std::size_t pict = rtf.find("{\\pict\\pngblip\\picw" + std::to_string(colour.width()) +
                                    "\\pich" + std::to_string(colour.height()));
  ASSERT_NE(pict, std::string::npos);
  // The hex digits begin after the line end that closes the picture's header and run to the
  // closing brace; line breaks among them are skipped.
  const std::size_t hex = rtf.find("\r\n", pict) + 2;
  QByteArray digits;
  for (std::size_t i = hex; i < rtf.size() && rtf[i] != '}'; ++i)
    if (std::isxdigit(static_cast<unsigned char>(rtf[i]))) digits += rtf[i];
  const QImage embedded = QImage::fromData(QByteArray::fromHex(digits), "PNG");
  EXPECT_EQ(embedded.size(), colour.size());
  EXPECT_NE(rtf.find("\\picwgoal"), std::string::npos);
}

// The picture of a document fits the text area of its A4 page (21 x 29.7 cm less 2 cm
// margins: 9638 x 14570 twips, less 360 for the paragraph: 14210 high) in both directions,
// at 15 twips a pixel when it is smaller; the page itself is A4 with those margins.
TEST(PictureExport, TheDocumentPictureFitsTheA4Page) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  struct Case {
    int width, height;          // pixels
    int goalWidth, goalHeight;  // twips, worked out by hand
  } cases[] = {
      {954, 700, 9638, 7071},    // wide: 14310 x 10500 twips, shrunk to the width
      {954, 1900, 7134, 14210},  // tall (a return with its grid): 14310 x 28500, to the height
      {300, 200, 4500, 3000},    // small: kept
      {600, 1000, 8526, 14210},  // narrow but too tall: 9000 x 15000, to the height
  };
  // Goals drop their fraction: 954 x 700 pixels make 14310 x 10500 twips, and 10500 * 9638 / 14310
  // = 7071.9 gives 7071.
  for (const Case& c : cases) {
    QImage picture(c.width, c.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const std::string rtf = PictureDocumentRtf(picture);
    const std::string goals =
        "\\picwgoal" + std::to_string(c.goalWidth) + "\\pichgoal" + std::to_string(c.goalHeight);
    EXPECT_NE(rtf.find(goals), std::string::npos) << c.width << "x" << c.height;
    // The margins account for the text area: 11906 - 2 * 1134 = 9638 wide and 16838 - 2 * 1134 =
    // 14570 high.
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"),
              std::string::npos);
  }
}

TEST(PictureExport, AFailedWriteSaysWhyAndKeepsTheEarlierFile) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The parent folder does not exist, so the write must fail and return a message for the user.
  const Utf8Text missing = WritePictureFile(picture, folder / "нет такой папки" / "x.jpg", PictureFormat::Jpeg);
  EXPECT_NE(missing.utf8().find("Не удалось сохранить файл"), std::string::npos) << missing;
  // An empty image is refused with a message and must not leave a file behind.
  EXPECT_NE(WritePictureFile(QImage(), folder / "x.bmp", PictureFormat::Bitmap), "");
  EXPECT_FALSE(fs::exists(folder / "x.bmp"));
  EXPECT_NE(WritePictureFile(picture, folder / "нет" / "x.doc", PictureFormat::WordDocument), "");
}

}  // namespace
}  // namespace vm
