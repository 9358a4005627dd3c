/*
 * Drives the time-region window, its modal period editor and the atlas editor through their
 * widgets, then checks the files they write. SetUp fills a program folder with region files,
 * reserve copies, an atlas and an archive of three charts; a test opens a window on an atlas line,
 * acts on it and reads the files back. Texts that the windows would show in message boxes are
 * collected in boxes_, and calls to the rest of the program land in links_. An archive line stores
 * universal time plus an offset, so a changed region rule has to keep the local clock time and
 * shift the stored one.
 */
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/atlaseditorwindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/numberbox.h"
#include "chartdata/ui/periodeditorwindow.h"
#include "chartdata/ui/timeregionwindow.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace vm {
namespace {

// Two regions of one country and one of another, each with local-time charts in the
// archive, and a universal-time chart that no region may move.
class TimeRegionWindows : public ProgramFolderTest {
 protected:
  // The base SetUp runs first because root_ and write() come from it. Two gaps in the reserve data
  // matter later: UA-Kyiv has no copy under Reserve\TR, so it cannot be restored, and Tver is
  // missing from Reserve\cities.dat, which makes its line an added one while Kyiv's counts as
  // shipped.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(root_ / "Reserve" / "TR");
    write("TR\\RU-Movers.tr", {"20240101000000", movers});
    write("TR\\RU-Other.tr", {"20240101000000", movers});
    write("TR\\UA-Kyiv.tr", {"20240101000000", kyivPeriod});
    write("Reserve\\TR\\RU-Movers.tr", {"20170801000000", movers});
    write("Reserve\\TR\\RU-Other.tr", {"20170801000000", movers});
    // The restore message and the title of the backup view both quote this date.
    write("Reserve\\Current", {"01.08.2017"});
    write("Signature", {"", "0"});
    write("cities.dat", {kyivLine, tverLine});
    write("Reserve\\cities.dat", {kyivLine});
    write(kArchiveFileName, archive);
  }

  // Goes through the program's own formatter, so an expected line can differ from a stored one in
  // the arguments alone. The time is universal and is not adjusted by the offset: 11:00:00 with
  // 10800 seconds stands for 14:00 on the local clock. Kind 'L' is recomputed when its region
  // changes, kind 'G' is left alone.
  static std::string chart(const std::string& place, EarthPlace c, const char* time, int offset, char kind,
                           const char* id) {
    ChartData d;
    d.name = Ru("Иванов");
    d.moment.day = 1, d.moment.month = 6, d.moment.year = 2005;
    std::sscanf(time, "%d:%d:%d", &d.moment.hour, &d.moment.minute, &d.moment.second);
    d.coordinates.latDeg = c.latDeg, d.coordinates.latMin = c.latMin, d.coordinates.lonDeg = c.lonDeg, d.coordinates.lonMin = c.lonMin;
    d.place = place;
    d.archiveId = id;
    d.offsetSeconds = offset;
    d.timeKindLetter = kind;
    return FormatArchiveLine(d);
  }
  // Runs an action while a modal window that it opens is shown.
  static void whileModal(const std::function<void()>& inside, const std::function<void()>& opener) {
    // Queued before the opener blocks, so that the modal window's own event loop runs the action.
    // The action has to leave the window closed, or opener() does not return and the test hangs.
    QTimer::singleShot(0, inside);
    opener();
  }

  // Widgets need a QApplication, so it is obtained before the other members and before a test
  // creates its window.
  QApplication& app_ = testsupport::WidgetApplication();
  testsupport::RecordingMessages boxes_;
  testsupport::FakeChartDataLinks links_;
  const std::string movers = "00010101000000+03:00:00";
  const std::string kyivPeriod = "00010101000000+02:00:00";
  // Members are initialised in order of declaration: the coordinates must stay above the atlas
  // lines and the archive, which are built from them.
  const EarthPlace tver{56, 52, 35, 55}, kyiv{50, 27, 30, 31};
  const std::string tverLine = FormatAtlasLine(Ru("Тверь"), "RU-Movers", tver);
  const std::string kyivLine = FormatAtlasLine(Ru("Киев"), "UA-Kyiv", kyiv);
  const Lines archive = {
      chart(Ru("Тверь"), tver, "11:00:00", 10800, 'L', "0001"),
      chart(Ru("Тверь"), tver, "11:00:00", 10800, 'G', "0002"),
      chart(Ru("Киев"), kyiv, "09:00:00", 7200, 'L', "0003"),
  };
};

// Follows one edit through all it touches: the region file, the list on screen, the archive and
// the request to redraw.
TEST_F(TimeRegionWindows, ChangingAPeriodMovesOnlyTheChartsOfItsRegion) {
  TimeRegionWindow window(links_);
  window.open(tverLine);
  EXPECT_EQ(window.currentRegion(), "RU-Movers");
  ASSERT_EQ(window.periodList()->count(), 1);
  EXPECT_NE(window.periodList()->item(0)->text().indexOf(QStringLiteral("+03:00:00")), -1);
  EXPECT_NE(window.dateField()->text().indexOf(QStringLiteral("Последние изменения:")), -1);

  window.periodList()->setCurrentRow(0);
  auto* change = window.findChild<QPushButton*>(QStringLiteral("change"));
  ASSERT_TRUE(change->isEnabled());
  whileModal(
      [&] {
        PeriodEditorWindow* editor = window.periodEditor();
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->mode(), PeriodEditorWindow::Mode::Change);
        EXPECT_EQ(editor->offsetHoursBox()->text(), "03");
        editor->offsetHoursBox()->setText(QStringLiteral("04"));
        editor->findChild<QPushButton*>(QStringLiteral("apply"))->click();
        // A successful apply closes the editor. Should it refuse, this closes it anyway, so that
        // click() returns and the checks below report the failure instead of a hang.
        if (editor->isVisible()) editor->reject();
      },
      [&] { change->click(); });
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join(QLatin1Char('|')).toStdString();

  // The region's file holds the new period; the list shows it.
  const Lines file = read("TR\\RU-Movers.tr");
  // One header line and one period: the change replaced the line rather than adding a second.
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[1], "00010101000000+04:00:00");
  EXPECT_NE(window.periodList()->item(0)->text().indexOf(QStringLiteral("+04:00:00")), -1);
  EXPECT_TRUE(window.periodList()->item(0)->isSelected());

  // The local-time chart of the region moved an hour earlier with the offset 14400; the
  // universal-time chart and the chart of another region kept their bytes.
  const Lines db = read(kArchiveFileName);
  ASSERT_EQ(db.size(), 3u);
  // Stored 11:00 plus 3 h is 14:00 local. The new offset of 4 h is 14400 s, and 14:00 minus 4 h
  // gives the stored 10:00.
  EXPECT_EQ(db[0], chart(Ru("Тверь"), tver, "10:00:00", 14400, 'L', "0001"));
  EXPECT_EQ(db[1], archive[1]);
  EXPECT_EQ(db[2], archive[2]);
  EXPECT_EQ(links_.shellMode.calls(), std::vector<std::string>{"requestRedraw"});  // redraw the chart
}

// "Add" opens the editor filled from the selected line, which is why the case that changes nothing
// is refused as a duplicate. The year comes from that line too: 0001 is not a leap year, hence 28
// days in the message about 30 February.
TEST_F(TimeRegionWindows, EditorRefusesBadFieldsAndTheSameLine) {
  TimeRegionWindow window(links_);
  window.open(tverLine);
  window.periodList()->setCurrentRow(0);
  auto* add = window.findChild<QPushButton*>(QStringLiteral("add"));
  struct Case {
    const char* what;
    std::function<void(PeriodEditorWindow&)> change;
    const char* message;
  } cases[] = {
      {"month 00", [](PeriodEditorWindow& e) { e.monthBox()->setText(QStringLiteral("00")); },
       "Укажите месяц начала периода: от 01 до 12."},
      {"30 February", [](PeriodEditorWindow& e) { e.dayBox()->setText(QStringLiteral("30")), e.monthBox()->setText(QStringLiteral("02")); },
       "В указанном месяце 28 дней: день начала периода 30 недопустим. Исправьте дату."},
      {"daylight without months", [](PeriodEditorWindow& e) { e.daylightBox()->click(); },
       "Укажите месяц начала летнего времени."},
      {"the same line", [](PeriodEditorWindow&) {}, "Такая строка уже существует."},
      // An emptied minutes field is completed to "00" on leaving it: the same line again.
      {"offset minutes emptied",
       [](PeriodEditorWindow& e) {
         // Clearing the text in code moves no focus, so the event of leaving the field is sent by
         // hand to trigger the completion.
         e.offsetMinutesBox()->setEditText(QString());
         QFocusEvent leave(QEvent::FocusOut);
         QApplication::sendEvent(e.offsetMinutesBox(), &leave);
         EXPECT_EQ(e.offsetMinutesBox()->currentText(), QStringLiteral("00"));
       },
       "Такая строка уже существует."},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the size check below proves exactly one message per refusal.
    boxes_.shown.clear();
    whileModal(
        [&] {
          PeriodEditorWindow* editor = window.periodEditor();
          c.change(*editor);
          editor->findChild<QPushButton*>(QStringLiteral("apply"))->click();
          EXPECT_TRUE(editor->isVisible()) << c.what;  // a refusal leaves the editor open
          // The refused editor is still modal; without this the click on "add" would not return
          // and the next case could not start.
          editor->reject();
        },
        [&] { add->click(); });
    ASSERT_EQ(boxes_.shown.size(), 1) << c.what;
    EXPECT_EQ(boxes_.shown[0].toStdString(), c.message) << c.what;
  }
  // Five refusals in a row must have left no trace in the region file or in the archive.
  EXPECT_EQ(read("TR\\RU-Movers.tr"), (Lines{"20240101000000", movers}));
  EXPECT_EQ(read(kArchiveFileName), archive);

  // A new start asks nothing and lands in start order; the same start asks first.
  whileModal(
      [&] {
        PeriodEditorWindow* e = window.periodEditor();
        // The other fields keep the selected line's values, so the new period starts at 1930-01-01
        // 00:00:00, written as 19300101000000, and follows the line that starts in year 0001.
        e->yearBox()->setText(QStringLiteral("1930"));
        e->offsetHoursBox()->setText(QStringLiteral("04"));
        e->findChild<QPushButton*>(QStringLiteral("apply"))->click();
      },
      [&] { add->click(); });
  EXPECT_EQ(read("TR\\RU-Movers.tr").size(), 3u);
  EXPECT_EQ(read("TR\\RU-Movers.tr")[2], "19300101000000+04:00:00");
  boxes_.shown.clear();
  // Makes the recorder decline the question, so the new offset must not reach the file. Row 1 is
  // the 1930 period just added; its start stays unchanged in the editor, and that is what raises
  // the question.
  boxes_.answer = false;
  window.periodList()->setCurrentRow(1);
  whileModal(
      [&] {
        PeriodEditorWindow* e = window.periodEditor();
        e->offsetHoursBox()->setText(QStringLiteral("05"));
        e->findChild<QPushButton*>(QStringLiteral("apply"))->click();
        if (e->isVisible()) e->reject();
      },
      [&] { add->click(); });
  ASSERT_EQ(boxes_.shown.size(), 1);
  EXPECT_NE(boxes_.shown[0].indexOf(QStringLiteral("Внести изменения?")), -1);
  EXPECT_EQ(read("TR\\RU-Movers.tr")[2], "19300101000000+04:00:00");
}

// A number typed out of a field's range is kept, and the message names the field and its
// range; "Применить" then refuses the period with the range too.
TEST_F(TimeRegionWindows, EditorNamesTheFieldAndItsRangeForATypedNumber) {
  TimeRegionWindow window(links_);
  window.open(tverLine);
  window.periodList()->setCurrentRow(0);
  whileModal(
      [&] {
        PeriodEditorWindow* e = window.periodEditor();
        QLineEdit* hours = e->offsetHoursBox()->lineEdit();
        hours->selectAll();
        // The first digit, 2, passes without a message; the second makes 25, which is above 23 and
        // is reported while the text stays.
        QTest::keyClicks(hours, QStringLiteral("25"));
        EXPECT_EQ(e->offsetHoursBox()->currentText(), QStringLiteral("25"));
        QLineEdit* month = e->monthBox()->lineEdit();
        month->selectAll();
        QTest::keyClicks(month, QStringLiteral("1"));
        // The Cyrillic letter is sent as a key event carrying its text, since keyClicks() is meant
        // for plain ASCII. It is refused and the "1" typed before it stays.
        QTest::sendKeyEvent(QTest::Click, month, Qt::Key_unknown, QStringLiteral("я"), Qt::NoModifier);
        EXPECT_EQ(e->monthBox()->currentText(), QStringLiteral("1"));
        e->findChild<QPushButton*>(QStringLiteral("apply"))->click();
        e->reject();
      },
      [&] { window.findChild<QPushButton*>(QStringLiteral("add"))->click(); });
  // The whole list is compared, so both the order of the messages and the absence of further ones
  // are checked: two while typing, one from "apply".
  EXPECT_EQ(boxes_.shown,
            (QStringList{QStringLiteral("Недопустимое значение «25» в поле «Часы смещения»: допустимы значения от 00 до 23."),
                         QStringLiteral("Недопустимый символ «я» в поле «Месяц»: вводятся только цифры, от 01 до 12."),
                         QStringLiteral("Заполните часы (от 00 до 23), минуты и секунды (от 00 до 59) смещения от GMT.")}));
  EXPECT_EQ(read("TR\\RU-Movers.tr"), (Lines{"20240101000000", movers}));
}

// Choices are picked by button id. Among the deletions, 2 removes the selected line throughout the
// country and 4 empties the country's regions; among the restores, 1 covers the current region and
// 2 its country. RU-Other shares the country of the open region and shows how far an action
// reached.
TEST_F(TimeRegionWindows, DeletingForTheCountryAndRestoringTheBackup) {
  write("TR\\RU-Movers.tr", {"20240101000000", movers, "19300101000000+04:00:00"});
  TimeRegionWindow window(links_);
  window.open(tverLine);
  ASSERT_EQ(window.periodList()->count(), 2);
  window.periodList()->item(1)->setSelected(true);
  window.findChild<QPushButton*>(QStringLiteral("delete"))->click();
  // isVisible() is true only when the ancestors are shown as well, while isHidden() reflects the
  // panel's own state, so either answer proves that the panel was opened.
  ASSERT_TRUE(window.deletePanel()->isVisible() || !window.deletePanel()->isHidden());
  EXPECT_EQ(window.deleteChoices()->button(1)->text(), QStringLiteral("Удалить выделенную строку из списка"));
  EXPECT_EQ(window.deleteChoices()->button(5)->text(), QStringLiteral("Удалить часовой регион RU-Movers"));
  // No choice: say so.
  window.confirmDelete();
  EXPECT_EQ(boxes_.shown.value(0), QStringLiteral("Выберите нужный пункт."));
  // Delete the line from the whole country: Tver's chart (14:00 local) goes back to +03.
  write(kArchiveFileName, {chart(Ru("Тверь"), tver, "10:00:00", 14400, 'L', "0001")});
  window.deleteChoices()->button(2)->click();
  window.confirmDelete();
  EXPECT_EQ(read("TR\\RU-Movers.tr").size(), 2u);
  // RU-Other never had the 1930 line, so its header and single period must both survive the
  // deletion for the country.
  EXPECT_EQ(read("TR\\RU-Other.tr").size(), 2u);
  EXPECT_EQ(read(kArchiveFileName)[0], chart(Ru("Тверь"), tver, "11:00:00", 10800, 'L', "0001"));
  EXPECT_TRUE(window.deletePanel()->isHidden());

  // Empty the country, then restore it from the backup.
  window.periodList()->item(0)->setSelected(true);
  window.deleteCommand();
  window.deleteChoices()->button(4)->click();
  window.confirmDelete();
  // The file is emptied, header included, but not removed: file_size() would throw for a missing
  // file.
  EXPECT_EQ(std::filesystem::file_size(root_ / "TR" / "RU-Other.tr"), 0u);
  EXPECT_EQ(window.periodList()->count(), 0);
  boxes_.shown.clear();
  window.showRestore();
  window.restoreChoices()->button(2)->click();
  window.confirmRestore();
  // The date of the backup is announced first, then the result. RU-Other comes back with the
  // reserve header of 2017 although RU-Movers is the open region.
  ASSERT_EQ(boxes_.shown.size(), 2);
  EXPECT_EQ(boxes_.shown[0], QStringLiteral("Будет использована резервная копия от 01.08.2017"));
  EXPECT_EQ(boxes_.shown[1], QStringLiteral("Параметры времени возвращены."));
  EXPECT_EQ(read("TR\\RU-Other.tr"), (Lines{"20170801000000", movers}));
  EXPECT_EQ(window.currentRegion(), "RU-Movers");
  EXPECT_EQ(window.periodList()->count(), 1);

  // A region without a backup copy.
  window.selectRegion("UA-Kyiv");
  boxes_.shown.clear();
  window.showRestore();
  window.restoreChoices()->button(1)->click();
  window.confirmRestore();
  EXPECT_EQ(boxes_.shown.value(0), QStringLiteral("Для этого региона резервной копии не существует."));
}

// Signing rewrites headers within the chosen scope and leaves the periods alone; the backup view
// then shows the reserve copy without allowing edits.
TEST_F(TimeRegionWindows, SignatureAndBackupView) {
  TimeRegionWindow window(links_);
  window.open(tverLine);
  window.showSignature();
  window.signatureField()->setText(QStringLiteral("AstroLab"));
  window.signatureField()->setText(QStringLiteral("AstroLabЖ"));
  // setText() does not emit textEdited(), which Qt keeps for edits by the user, so the signal is
  // raised by hand to run the check of the letters.
  emit window.signatureField()->textEdited(window.signatureField()->text());
  EXPECT_EQ(window.signatureField()->text(), QStringLiteral("AstroLab"));
  EXPECT_NE(boxes_.shown.value(0).indexOf(QStringLiteral("Допускаются только латинские буквы")), -1);
  // Read before confirming, so the header is compared with the stamp that the window showed at
  // that time.
  const std::string stamp = FromQString(window.stampField()->text());
  window.stampChoices()->button(2)->click();
  window.confirmSignature();
  EXPECT_EQ(read("Signature"), (Lines{"AstroLab", "0"}));
  // Turns the displayed day.month.year and time into the header's order, year first: 01.08.2017
  // becomes 20170801, followed by hours, minutes and seconds from positions 13, 16 and 19.
  const std::string key = stamp.substr(6, 4) + stamp.substr(3, 2) + stamp.substr(0, 2) + stamp.substr(13, 2) +
                          stamp.substr(16, 2) + stamp.substr(19, 2);
  // Choice 2 signs the country of the open region: RU-Other gets the new header, UA-Kyiv keeps its
  // old one.
  EXPECT_EQ(read("TR\\RU-Other.tr")[0], key + "AstroLab");
  EXPECT_EQ(read("TR\\UA-Kyiv.tr")[0], "20240101000000");
  EXPECT_EQ(read(kArchiveFileName), archive);  // headers only: nothing to recompute

  window.toggleBackupView();
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Параметры времени - резервная копия от 01.08.2017")));
  EXPECT_EQ(window.periodList()->count(), 1);
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("add"))->isEnabled());
  // In the backup view reject() goes back to the user's own data and restores the plain title.
  window.reject();
  EXPECT_FALSE(window.backupView());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Параметры времени"));
}

// Whether a line may be changed depends on the reserve atlas: Kyiv is listed there and is
// protected, Tver is not and may be changed or deleted.
TEST_F(TimeRegionWindows, AtlasEditorProtectsShippedLinesAndRecomputesARegionChange) {
  AtlasEditorWindow editor(links_);
  editor.open(kyivLine);  // shipped: only the base of a new line
  EXPECT_FALSE(editor.taskEnabled(AtlasEditorWindow::ChangeLine));
  EXPECT_FALSE(editor.taskEnabled(AtlasEditorWindow::DeleteLine));
  EXPECT_EQ(editor.task(), AtlasEditorWindow::AddLine);
  EXPECT_EQ(editor.nameField()->text(), QStringLiteral("Киев"));
  EXPECT_EQ(editor.regionBox()->currentText(), QString());
  // One empty entry, then each region once, however often the task changes.
  editor.setTask(AtlasEditorWindow::ShowTimeParameters);
  editor.setTask(AtlasEditorWindow::AddLine);
  // The empty entry plus RU-Movers, RU-Other and UA-Kyiv. Switching tasks must not append the
  // regions a second time.
  EXPECT_EQ(editor.regionBox()->count(), 4);
  // A letter the code page lacks is refused as it is typed, with a message naming it.
  editor.nameField()->clear();
  for (QChar letter : QStringLiteral("Өскемен"))  // letters beyond ASCII go with their text
    QTest::sendKeyEvent(QTest::Click, editor.nameField(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
  EXPECT_EQ(editor.nameField()->text(), QStringLiteral("скемен"));
  EXPECT_EQ(boxes_.shown, QStringList{QStringLiteral("Символа «Ө» нет в кодировке Windows-1251, в которой программа "
                                                     "хранит тексты: он убран. Введите вместо него близкую букву.")});
  boxes_.shown.clear();
  // The same place in capitals is the same line.
  editor.nameField()->setText(QStringLiteral("КИЕВ"));
  editor.regionBox()->setCurrentIndex(editor.regionBox()->findText(QStringLiteral("UA-Kyiv")));
  editor.runTask();
  EXPECT_EQ(boxes_.shown.value(0), QStringLiteral("Эта строка уже есть в списке."));
  EXPECT_EQ(read("cities.dat"), (Lines{kyivLine, tverLine}));

  // An added line: its region moves to Kyiv's, and so does its chart.
  boxes_.shown.clear();
  // Starts the list with one entry, so that back() below is defined even if the editor reports no
  // change.
  links_.atlasChanges = {""};
  editor.open(tverLine);
  EXPECT_EQ(editor.task(), AtlasEditorWindow::ChangeLine);
  EXPECT_TRUE(editor.taskEnabled(AtlasEditorWindow::DeleteAdded));
  editor.regionBox()->setCurrentIndex(editor.regionBox()->findText(QStringLiteral("UA-Kyiv")));
  editor.runTask();
  const std::string moved = FormatAtlasLine(Ru("Тверь"), "UA-Kyiv", tver);
  EXPECT_EQ(boxes_.shown.value(0), QStringLiteral("Изменить строку?"));
  EXPECT_EQ(links_.atlasChanges.back(), moved);
  EXPECT_EQ(read("cities.dat"), (Lines{kyivLine, moved}));
  const Lines db = read(kArchiveFileName);
  // The local time of 14:00 is kept: minus Kyiv's 2 h it is stored as 12:00 with 7200 s.
  EXPECT_EQ(db[0], chart(Ru("Тверь"), tver, "12:00:00", 7200, 'L', "0001"));
  EXPECT_EQ(db[1], archive[1]);
  EXPECT_EQ(db[2], archive[2]);

  // Changing only the name recomputes nothing.
  editor.open(moved);
  editor.nameField()->setText(QStringLiteral("Тверь-2"));
  editor.runTask();
  EXPECT_EQ(read(kArchiveFileName), db);

  // Deleting every added line brings back the shipped atlas.
  boxes_.shown.clear();
  // A shipped line may be open here: this task concerns the added lines as a whole, not the one
  // shown. What remains equals Reserve\cities.dat.
  editor.open(kyivLine);
  editor.setTask(AtlasEditorWindow::DeleteAdded);
  editor.runTask();
  EXPECT_EQ(boxes_.shown.last(), QStringLiteral("Строки удалены."));
  EXPECT_EQ(read("cities.dat"), (Lines{kyivLine}));
}

}  // namespace
}  // namespace vm
