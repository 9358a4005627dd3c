/*
 * Drives the chart design window through its widgets and checks what reaches the Design file in a
 * temporary program folder. loadDesign fills a working copy from the file, its reserve copy or the
 * standard design; the controls change that copy, and apply writes it out as sixteen lines and
 * asks the shell for a redraw. The recording shell keeps those requests and the failure reports
 * for the tests to inspect.
 */
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "wheel/ui/designwindow.h"
#include "wheel/wheelhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// What the window asks of the program, recorded.
struct RecordingDesignShell : ChartDesignShell {
  int redraws = 0;
  QStringList helpTopics;
  // Holds the latest report alone; a test that expects silence later has to clear it first.
  QString report;
  void designApplied() override { ++redraws; }
  void openHelp(const Utf8Text& title) override { helpTopics << title.toQString(); }
  void reportDesignFailure(const QString& russianText) override { report = russianText; }
};

// Member order matters: the application must exist before the window's widgets, and the shell and
// settings before the window that is given them. Destruction runs in reverse. savedRoot is read
// during construction, before SetUp moves the root.
struct DesignWindowTest : ::testing::Test {
  int argc = 0;
  QApplication app{argc, nullptr};
  QTemporaryDir dir;
  fs::path savedRoot = ProgramFolder::root();
  fs::path file = fs::path(dir.path().toStdString()) / "Design";
  RecordingDesignShell shell;
  ChartSettingsValues settings;
  ChartDesignWindow window{shell, settings};
  int& redraws = shell.redraws;

  void SetUp() override { ProgramFolder::setRoot(dir.path().toStdString()); }
  void TearDown() override { ProgramFolder::setRoot(savedRoot); }
  Lines fileLines() const { return ReadLinesOrDefaults(file); }
  // QLineEdit sends textEdited for a user's typing but not for setText, so the signal is emitted
  // by hand.
  void typeInto(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
  }
};

TEST_F(DesignWindowTest, AFileOfFourteenLinesReadsWithoutSmallerWheelAndTheStandardHelpBackground) {
  ASSERT_TRUE(WriteLines(file, {"255", "16777215", "16777215", "16777215", "15335423", "7369953",
                                "9276813", "15118697", "13406595", "42", "40", "39", "33", "2"}));
  window.loadDesign();
  EXPECT_EQ(window.working().pageBackground, 255);
  EXPECT_EQ(window.working().planetRows, 2);
  EXPECT_EQ(window.working().smallerChart, 0);
  EXPECT_EQ(window.working().helpBackground, 16449535);
  EXPECT_TRUE(window.planetRows()->button(2)->isChecked());
  // The page background is selected: the bars show its colour, red 255.
  EXPECT_EQ(window.channelBar(0)->value(), 255);
  // A colour number is red + 256 * green + 65536 * blue, so 255 is pure red and the other two bars
  // stand at 0.
  EXPECT_EQ(window.channelBar(1)->value(), 0);
  ASSERT_TRUE(window.apply());
  // Applying completes the short file to sixteen lines, the filled-in help background last.
  EXPECT_EQ(fileLines().size(), 16u);
  EXPECT_EQ(fileLines()[15], "16449535");
  EXPECT_EQ(redraws, 1);
}

TEST_F(DesignWindowTest, ADamagedLineGivesTheStandardDesignAndSaysWhich) {
  // The third line is not a number. The whole design is then dropped: the 255 read from the first
  // line does not survive either.
  ASSERT_TRUE(WriteLines(file, {"255", "16777215", "синий"}));
  window.loadDesign();
  EXPECT_EQ(window.working().pageBackground, 16777215);  // the standard white page
  EXPECT_EQ(window.working().fireColour, 7369953);
  EXPECT_TRUE(shell.report.contains(QStringLiteral("Design"))) << shell.report.toStdString();
  EXPECT_TRUE(shell.report.contains(QStringLiteral("3"))) << shell.report.toStdString();
  EXPECT_TRUE(shell.report.contains(QStringLiteral("стандартный дизайн"))) << shell.report.toStdString();
}

TEST_F(DesignWindowTest, AMissingFileIsTakenFromItsReserveCopyAndWithoutOneTheStandardDesignIsShownAndTold) {
  window.loadDesign();  // no file and no reserve copy
  EXPECT_EQ(window.working().pageBackground, 16777215);
  EXPECT_TRUE(shell.report.contains(QStringLiteral("Design"))) << shell.report.toStdString();
  EXPECT_TRUE(shell.report.contains(QStringLiteral("стандартный дизайн"))) << shell.report.toStdString();

  // The report of the first load is cleared so that the check for silence below concerns the
  // reserve copy alone.
  shell.report.clear();
  fs::create_directory(fs::path(dir.path().toStdString()) / "Reserve");
  ASSERT_TRUE(WriteLines(fs::path(dir.path().toStdString()) / "Reserve" / "Design",
                         {"255", "16777215", "16777215", "16777215", "15335423", "7369953", "9276813", "15118697",
                          "13406595", "42", "40", "39", "33", "2", "1", "16449535"}));
  window.loadDesign();
  // Page colour 255 and the smaller wheel differ from the standard design, which proves that the
  // values came from the reserve copy.
  EXPECT_EQ(window.working().pageBackground, 255);
  EXPECT_EQ(window.working().smallerChart, 1);
  EXPECT_EQ(fileLines().size(), 16u);  // restored beside the program
  EXPECT_TRUE(shell.report.isEmpty()) << shell.report.toStdString();
  (void)TakeSettingsNotices();
}

TEST_F(DesignWindowTest, GreyShadesTieTheBarsAndChannelEditsTakeOnlyNumbers) {
  window.loadDesign();          // missing: the standard design
  window.select(DesignItem::Fire);  // red 225, green 116, blue 112
  // A position is 255 minus the channel's value: 225, 116 and 112 stand at 30, 139 and 143, and
  // the average 104 turns back into 151.
  window.greyShades()->click();
  // The average of the positions 30, 139, 143 is 104: every channel 151.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(window.channelBar(c)->value(), 151);
  // While the bars are tied, moving one moves the other two, and the fire colour follows at once.
  window.channelBar(0)->setValue(200);
  EXPECT_EQ(window.channelBar(1)->value(), 200);
  EXPECT_EQ(window.channelBar(2)->value(), 200);
  EXPECT_EQ(window.working().fireColour, 200 + 256 * 200 + 65536 * 200);
  window.greyShades()->click();  // untied
  // 300 is beyond a channel's range and is replaced by 0. Letters also bring the bar to 0, from
  // the 200 it held before.
  typeInto(window.channelEdit(1), QStringLiteral("300"));
  EXPECT_EQ(window.channelEdit(1)->text(), QStringLiteral("0"));
  EXPECT_EQ(window.channelBar(1)->value(), 0);  // the bottom of the bar
  typeInto(window.channelEdit(2), QStringLiteral("abc"));
  EXPECT_EQ(window.channelBar(2)->value(), 0);
  // The percentage belongs to the selected item, so Fire changes while Earth keeps its standard
  // 40.
  typeInto(window.percentEdit(), QStringLiteral("55"));
  EXPECT_EQ(window.working().fireLightening, 55);
  EXPECT_EQ(window.working().earthLightening, 40);
  EXPECT_TRUE(window.percentEdit()->isEnabled());
  // The table background has no lightening: the percent field is emptied and disabled, and the box
  // for the signs' common colour is disabled too.
  window.select(DesignItem::TableBackground);
  EXPECT_FALSE(window.percentEdit()->isEnabled());
  EXPECT_EQ(window.percentEdit()->text(), QString());
  EXPECT_FALSE(window.allSignsOneColour()->isEnabled());
}

TEST_F(DesignWindowTest, OneColourForAllSignsAndSolidFill) {
  window.loadDesign();
  window.select(DesignItem::Air);
  EXPECT_TRUE(window.allSignsOneColour()->isEnabled());
  EXPECT_FALSE(window.solidFill()->isEnabled());
  // Air is selected, so its colour 15118697 and its lightening 39 are copied to the other signs.
  window.allSignsOneColour()->click();
  // This reference follows the window's working copy, so the checks after later clicks see the new
  // values through it.
  const DesignSettings& w = window.working();
  EXPECT_EQ(w.fireColour, 15118697);
  EXPECT_EQ(w.waterColour, 15118697);
  EXPECT_EQ(w.earthLightening, 39);
  // Selecting Earth, Air or Water now selects Fire.
  window.itemButton(DesignItem::Water)->click();
  EXPECT_EQ(window.selected(), DesignItem::Fire);
  EXPECT_TRUE(window.solidFill()->isEnabled());
  window.solidFill()->click();
  EXPECT_EQ(window.percentBar()->value(), 0);
  EXPECT_FALSE(window.percentBar()->isEnabled());
  // At 0 percent the lightened swatch has the same colour as the plain one.
  EXPECT_EQ(window.lightenedSwatch(DesignItem::Earth)->palette().color(QPalette::Window),
            window.swatch(DesignItem::Earth)->palette().color(QPalette::Window));
  ASSERT_TRUE(window.apply());
  const Lines lines = fileLines();
  ASSERT_EQ(lines.size(), 16u);
  // Indices 9 to 12 are the lightenings of Fire, Earth, Air and Water; a solid fill writes 0 for
  // each.
  for (int n = 9; n < 13; ++n) EXPECT_EQ(lines[n], "0") << n + 1;
  // "Стандартные" of the signs clears both boxes and brings the standard colours back.
  window.standardSignsButton()->click();
  EXPECT_FALSE(window.allSignsOneColour()->isChecked());
  EXPECT_EQ(w.earthColour, 9276813);
  EXPECT_EQ(w.waterLightening, 33);
}

TEST_F(DesignWindowTest, UnappliedEditsStayOutOfTheFile) {
  window.loadDesign();
  // Applying first creates the file and accounts for the single redraw counted at the end; neither
  // closing nor reloading adds one.
  ASSERT_TRUE(window.apply());
  const Lines applied = fileLines();
  window.select(DesignItem::AspectCircleBackground);
  window.channelBar(2)->setValue(0);
  window.smallerWheel()->click();
  EXPECT_EQ(window.working().smallerChart, 1);
  window.closeButton()->click();
  EXPECT_EQ(fileLines(), applied);
  window.loadDesign();  // the next opening shows the file's design
  EXPECT_EQ(window.working().aspectCircleBackground, 16777215);
  EXPECT_EQ(window.working().smallerChart, 0);
  EXPECT_EQ(redraws, 1);
}

TEST_F(DesignWindowTest, AFailedWriteIsReported) {
  // A directory at the file's path makes the write fail. apply must then return false, report it
  // and request no redraw.
  fs::create_directory(file);  // a folder where the file belongs
  EXPECT_FALSE(window.apply());
  const QString& report = shell.report;
  EXPECT_TRUE(report.startsWith(QStringLiteral("Не удалось записать дизайн")));
  EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace vm
