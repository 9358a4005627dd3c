// The month-options dialog: its roles, the checks of "Применить", the settings files it
// writes, and the calendars it runs one day per tick with "Отмена".
#include "chart/settingsvalues.h"
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "forecast/month/ui/calendarpump.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace vm {
namespace {

namespace fs = std::filesystem;

// The fixture plays the dialog's shell itself: it hands itself to the dialog, so a document the
// dialog opens or a month run it starts lands in the fixture's own lists, where the tests read it.
// A test prepares a role, sets the boxes, calls apply(), and for a calendar ticks the pump by hand
// until it stops. Files a test writes after SetUp reach the dialog through reloadSettings() or the
// next prepare call.
class MonthOptionsDialogTest : public fixture::MonthFolderTest, public MonthOptionsShell {
 protected:
  void SetUp() override {
    // The widget application has to exist before the dialog, because Qt cannot build a widget
    // without one.
    testsupport::WidgetApplication();
    MonthFolderTest::SetUp();
    const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
    fs::create_directories(root_ / "TEXTS");
    // copy_file without options fails on an existing target, so these names must still be free in
    // the test's folder.
    for (const char* f : {"XI", "TEXTS/Elect.txt", "TEXTS/Asp-El-M.txt"}) fs::copy_file(data / f, root_ / f);
    ASSERT_TRUE(WriteLines(root_ / "Actual", {Ru("Новосибирск"), "55", "2", "82", "55"}));
    // The dialog comes last, when the files above are in place. The cast picks the shell base out
    // of the fixture's two bases.
    dialog = std::make_unique<MonthOptionsDialog>(static_cast<MonthOptionsShell&>(*this), settings);
  }
  void TearDown() override {
    // The dialog refers to the fixture as its shell and was built with its settings, so it goes
    // before the base fixture is torn down.
    dialog.reset();
    MonthFolderTest::TearDown();
  }
  // The month counts from 1 and the list index from 0, so March (3) is index 2. The year goes in
  // as text, which also lets a test enter one outside the list, such as 3001. The whole-year box
  // is left as it was.
  void choose(int month, int year, bool gmt) {
    dialog->monthBox()->setCurrentIndex(month - 1);
    dialog->yearBox()->setEditText(QString::number(year));
    (gmt ? dialog->gmtButton() : dialog->localButton())->setChecked(true);
  }
  // Ticks the pump directly instead of waiting for the event loop. The bound of 400 exceeds the
  // 366 days of a leap year, so a pump that never finishes fails the test rather than hanging it.
  // The assertion leaves just this helper; the calling test goes on.
  void runPump() {
    for (int i = 0; i < 400 && dialog->pump().running(); ++i) dialog->pump().tick();
    ASSERT_FALSE(dialog->pump().running());
  }

  testsupport::RecordingMessages messages;
  // Declared before the dialog, so it is destroyed after it. Tests also read it directly to see
  // which options a run would take from the stored lines.
  ChartSettingsValues settings;
  // Held by pointer because it can be built only once SetUp has laid out the folder.
  std::unique_ptr<MonthOptionsDialog> dialog;
  // The dialog's shell: the documents opened and the month runs started are recorded.
  void showTimeRegions(const std::string&) override {}
  void openTransitOrbs() override {}
  void openProgressionOrbs() override {}
  void openElectRules() override {}
  void openArchive(MonthOptionsRole) override {}
  // The flag is stored as a number to fit the array: May 2026 in universal time is recorded as {5,
  // 2026, 0}.
  void startMonthForecast(int month, int year, bool local, const std::string& region) override {
    started.push_back({month, year, local ? 1 : 0});
    startedRegion = region;
  }
  void resetHighlighting() override {}
  // Records the path and launches no viewer, so the tests can compare the file written with the
  // file opened.
  void openDocument(const fs::path& file) override { opened.push_back(file); }
  void openHelpTopic(const Utf8Text&) override {}

  std::vector<fs::path> opened;
  // Month, year, and 1 for local time or 0 for universal time.
  std::vector<std::array<int, 3>> started;
  std::string startedRegion;
};

// One dialog is prepared for the four calendars in turn, so a panel shown for one role must be
// hidden again for the next. The last step uses a name equal to a calendar's caption: the role
// must come from the call made, not from the title.
TEST_F(MonthOptionsDialogTest, TheRoleDecidesThePanelsNotTheCaption) {
  struct Case {
    CalendarKind kind;
    const char* caption;
    MonthOptionsRole role;
    bool election;
  } cases[] = {
      {CalendarKind::AspectsAndIngresses, "Аспекты и ингрессии", MonthOptionsRole::AspectCalendar, false},
      {CalendarKind::Marriage, "Элекция - Брак", MonthOptionsRole::ElectionMarriage, true},
      {CalendarKind::Business, "Элекция - Бизнес", MonthOptionsRole::ElectionBusiness, true},
      {CalendarKind::RealEstate, "Элекция - Недвижимость", MonthOptionsRole::ElectionRealEstate, true},
  };
  for (const Case& c : cases) {
    dialog->prepareCalendar(c.kind);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(dialog->role(), c.role);
    // The mapping is checked backwards too: the role must lead to the kind it was prepared from.
    EXPECT_EQ(CalendarKindOfRole(dialog->role()), c.kind);
    // The dialog is not shown in this test, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the panel would appear if the dialog did.
    EXPECT_FALSE(dialog->pages()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->electionPanel()->isVisibleTo(dialog.get()), c.election);
    EXPECT_EQ(dialog->aspectPanel()->isVisibleTo(dialog.get()), !c.election);
  }
  // A chart owner named like a calendar still gets the month forecast's pages.
  dialog->prepareMonthForecast(Ru("Аспекты и ингрессии"));
  EXPECT_EQ(dialog->role(), MonthOptionsRole::MonthForecast);
  EXPECT_TRUE(dialog->pages()->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->aspectPanel()->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->conceptionPanel()->isVisibleTo(dialog.get()));
}

// The texts of a layout's widgets in their order (a box by its caption, a list "[список]").
std::vector<QString> widgetTexts(const QLayout* layout) {
  std::vector<QString> texts;
  for (int i = 0; i < layout->count(); ++i) {
    // A nested layout or a spacer has no widget and gives null here; the casts below then fail and
    // the item is skipped. The contents of a group box are not entered, so it counts once, by its
    // title.
    const QWidget* w = layout->itemAt(i)->widget();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) texts.push_back(b->text());
    else if (auto* l = qobject_cast<const QLabel*>(w)) texts.push_back(l->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) texts.push_back(g->title());
    else if (qobject_cast<const QComboBox*>(w)) texts.push_back(QStringLiteral("[список]"));
  }
  return texts;
}

std::vector<QString> qstrings(std::initializer_list<const char*> utf8) {
  std::vector<QString> out;
  for (const char* s : utf8) out.push_back(QString::fromUtf8(s));
  return out;
}

// Left to right: the column of the month, the time and the commands, the month forecast's
// pages, and the panels of the calendars (the role shows one of them). The options stand
// grouped by what they concern: on the forecast's page the transits, then the progressions,
// then the Moon and the retrograde planets; for the calendars the Moon first.
TEST_F(MonthOptionsDialogTest, TheLayoutGroupsTheOptionsByWhatTheyConcern) {
  // The cast gives null if the outer layout is of another type, and the assertion stops the test
  // before it is used.
  auto* top = qobject_cast<QHBoxLayout*>(dialog->layout());
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->count(), 5);
  // The first column is a layout of its own, not a widget, so it is checked and read through
  // layout().
  ASSERT_NE(top->itemAt(0)->layout(), nullptr);
  EXPECT_EQ(top->itemAt(1)->widget(), dialog->pages());
  EXPECT_EQ(top->itemAt(2)->widget(), dialog->aspectPanel());
  EXPECT_EQ(top->itemAt(3)->widget(), dialog->electionPanel());
  EXPECT_EQ(top->itemAt(4)->widget(), dialog->conceptionPanel());

  // Under the month and the year (a grid of their own).
  EXPECT_EQ(widgetTexts(top->itemAt(0)->layout()),
            qstrings({"весь год", " Время ", "часовой регион", "[список]", "Параметры", "Применить", "Из архива",
                      "Закрыть"}));
  // Asserted first because the lines below ask for pages 0 and 1.
  ASSERT_EQ(dialog->pages()->count(), 2);
  EXPECT_EQ(dialog->pages()->tabText(0), QStringLiteral("Системы домов"));
  EXPECT_EQ(dialog->pages()->tabText(1), QStringLiteral("Дополнительно"));
  EXPECT_EQ(widgetTexts(dialog->pages()->widget(1)->layout()),
            qstrings({"транзиты через куспиды", "транзиты Хирона", "транзиты через Хирон",
                      "транзиты третьей категории", "транзиты по склонению", "только точные транзиты",
                      "прогрессии Юпитера", "прогрессии Сатурна", "обратные прогрессии", "лунные факторы",
                      "ретроградные планеты"}));
  EXPECT_EQ(widgetTexts(dialog->aspectPanel()->layout()),
            qstrings({"Использовать для Луны:", "только соединения", "прочие мажорные аспекты",
                      "ингрессии и точки орбиты", "Луна без курса", "лунные дни", "Для остальных планет:",
                      "мажорные аспекты", "ингрессии", "ретроградное движение"}));
  EXPECT_EQ(widgetTexts(dialog->electionPanel()->layout()),
            qstrings({"Луна в знаках Зодиака", "Луна без курса", "лунные дни", "аспекты Хирона",
                      "аспекты по склонению", "только точные аспекты", "ретроградные планеты", "комментарии",
                      "Исходные формулы"}));
}

// Takes the values next to the range, 0 and 3001, and an empty box. In each case one message
// appears, the year box is emptied and no calendar starts.
TEST_F(MonthOptionsDialogTest, YearsOutsideOneTo3000AreRefusedWithAMessage) {
  dialog->prepareCalendar(CalendarKind::AspectsAndIngresses);
  for (const char* year : {"0", "", "3001"}) {
    // Cleared in each round so that the count of one below covers this year alone.
    messages.shown.clear();
    dialog->yearBox()->setEditText(QString::fromUtf8(year));
    // Universal time keeps the message about an unchosen region out of the count.
    dialog->gmtButton()->setChecked(true);
    dialog->apply();
    ASSERT_EQ(messages.shown.size(), 1) << year;
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("на период с 1 по 3000 гг. нашей эры."))) << year;
    EXPECT_TRUE(dialog->yearBox()->currentText().isEmpty());
    EXPECT_FALSE(dialog->pump().running());
  }
}

TEST_F(MonthOptionsDialogTest, TheYearListOpensOnTheTypedYearAndAnEmptyBoxTakesThisYear) {
  dialog->prepareCalendar(CalendarKind::AspectsAndIngresses);
  // The box must be empty first, or the typed digits would join the year already there.
  dialog->yearBox()->lineEdit()->clear();
  QTest::keyClicks(dialog->yearBox()->lineEdit(), QStringLiteral("1987"));
  // The list begins with year 1, so 1987 stands at index 1986.
  EXPECT_EQ(dialog->yearBox()->currentIndex(), 1986);
  EXPECT_EQ(dialog->yearBox()->currentText(), QStringLiteral("1987"));
  QTest::keyClicks(dialog->yearBox()->lineEdit(), QStringLiteral("9"));  // the box holds four digits
  EXPECT_EQ(dialog->yearBox()->currentText(), QStringLiteral("1987"));
  dialog->yearBox()->lineEdit()->clear();
  // The signal normally follows Return or a loss of focus. It is emitted by hand because neither
  // happens here.
  emit dialog->yearBox()->lineEdit()->editingFinished();
  EXPECT_EQ(dialog->yearBox()->currentText().toInt(), QDate::currentDate().year());
}

// Local time needs a usable region. Without one the dialog says why, switches its button to
// universal time and goes on, so a valid year still starts the calendar, while a year out of range
// stops it after the first message.
TEST_F(MonthOptionsDialogTest, LocalTimeWithoutARegionOrWithAnEmptyOrDamagedRegionFileTurnsToGmt) {
  dialog->prepareCalendar(CalendarKind::AspectsAndIngresses);
  // The year 3001 is chosen on purpose: it shows that the check of the year still runs after the
  // switch to universal time.
  choose(3, 3001, false);
  // Index 0 is the entry that stands for no region chosen.
  dialog->regionBox()->setCurrentIndex(0);
  dialog->apply();
  ASSERT_EQ(messages.shown.size(), 2);  // the region first, then the year still stops it
  EXPECT_EQ(messages.shown[0], QStringLiteral("Часовой регион не выбран. Будет использовано время по Гринвичу."));
  EXPECT_TRUE(dialog->gmtButton()->isChecked());
  EXPECT_FALSE(dialog->pump().running());

  // A region file without parameters, and a damaged one, give no local time: the calendar is
  // made in universal time and the user is told why (for a damaged file, which line), never
  // handed universal time labelled local.
  const struct {
    const char* region;
    // The lines of the region file. In the damaged one the third line has two control bytes inside
    // its digits, which is the line the message must name. Its literal is split after \x7f because
    // a hex escape would otherwise take in the digits that follow.
    Lines file;
    // Compared as the beginning of the first message, so the dialog may add more text after it.
    const char* said;
  } files[] = {
      {"XX-Empty", {}, "Для данного часового региона параметры не установлены."},
      {"XX-Damaged",
       {"20250824195523tzdata 2025b Europe/Moscow", "00010101000000+02~30~17",
        "1916\x01\x7f"
        "0701000000+02:30:17"},
       "Файл таблицы часовой зоны TR\\XX-Damaged.tr поврежден (строка 3).\nМестное время по нему не определить: "
       "будет использовано время по Гринвичу."},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.region);
    ASSERT_TRUE(WriteLines(root_ / "TR" / (std::string(f.region) + ".tr"), f.file));
    // The dialog was built before this file existed, so it has to read its settings again before
    // the region is looked up in the list.
    dialog->reloadSettings();
    messages.shown.clear();
    // Local time is chosen anew in each round, since the round before left the button on universal
    // time. The year is valid, so the calendar can start.
    choose(3, 2024, false);
    dialog->regionBox()->setCurrentIndex(dialog->regionBox()->findText(QString::fromUtf8(f.region)));
    dialog->apply();
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown[0].startsWith(QString::fromUtf8(f.said))) << messages.shown[0].toStdString();
    EXPECT_TRUE(dialog->gmtButton()->isChecked());
    EXPECT_TRUE(dialog->pump().running());
    // Stops the calendar just started, so the next round begins with an idle pump.
    dialog->pump().cancel();
  }
}

// Follows one calendar from apply() to the opened document: the progress window shows while the
// pump runs and hides at the end, and the file is then read back as RTF to check its contents.
TEST_F(MonthOptionsDialogTest, TheAspectCalendarRunsDayByDayAndOpensItsDocument) {
  dialog->prepareCalendar(CalendarKind::AspectsAndIngresses);
  choose(2, 2024, false);
  dialog->regionBox()->setCurrentIndex(dialog->regionBox()->findText(QStringLiteral("RU-Novosibirsk")));
  dialog->apply();
  ASSERT_TRUE(dialog->pump().running()) << messages.shown.join("|").toStdString();
  EXPECT_TRUE(dialog->pump().progressWindow().isVisible());
  dialog->pump().tick();
  // February 2024 has 29 days and one tick makes one day, so the first tick gives 100 / 29, which
  // is 3 in whole numbers.
  EXPECT_EQ(dialog->pump().percentDone(), 100 / 29);
  runPump();
  EXPECT_FALSE(dialog->pump().progressWindow().isVisible());
  // The file lies in a folder named after the calendar and bears the month and the year.
  const fs::path file = ProgramFolder::path(Ru("Аспекты и ингрессии\\") + Ru("Февраль 2024.rtf"));
  ASSERT_TRUE(fs::exists(file));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], file);
  const auto document = ReadRtf(ReadFileBytes(file).value_or(""));
  ASSERT_TRUE(document);
  std::string text;
  // The paragraphs are joined into one text, so the searches below do not depend on which
  // paragraph holds a phrase.
  for (const RtfParagraph& p : document->paragraphs) text += p.text() + "\n";
  EXPECT_NE(text.find(Ru("Время местное:  RU-Novosibirsk")), std::string::npos);
  // The leap day is the last day of the month, so finding it shows that the run reached the end.
  EXPECT_NE(text.find(Ru("Четверг  29.02.2024")), std::string::npos);
}

TEST_F(MonthOptionsDialogTest, CancelEndsTheCalendarWithoutAFile) {
  dialog->prepareCalendar(CalendarKind::Marriage);
  choose(1, 2025, true);
  // The whole year overrides the month set by choose(): chosenMonth() then gives 0, though January
  // was picked in the list.
  dialog->wholeYearBox()->setChecked(true);
  dialog->apply();
  ASSERT_TRUE(dialog->pump().running()) << messages.shown.join("|").toStdString();
  EXPECT_EQ(dialog->chosenMonth(), 0);
  for (int day = 0; day < 5; ++day) dialog->pump().tick();
  // Five of 365 days are 500 / 365, which is 1 in whole numbers.
  EXPECT_EQ(dialog->pump().percentDone(), 5 * 100 / 365);
  dialog->pump().progressWindow().cancelButton()->click();
  EXPECT_FALSE(dialog->pump().running());
  // Lets the event loop run for a moment, so that a tick left over after the cancel would have its
  // chance to write the file or open it.
  QTest::qWait(100);
  // A calendar of a whole year is named by the year alone, without a month.
  EXPECT_FALSE(fs::exists(ProgramFolder::path(Ru("Элекция\\Брак\\2025.rtf"))));
  EXPECT_TRUE(opened.empty());
}

TEST_F(MonthOptionsDialogTest, TheElectionCalendarNamesAMissingFileAndDoesNotStart) {
  // The file was laid out by SetUp. Taking it away must stop the calendar before its first day,
  // with one message that names it.
  fs::remove(root_ / "TEXTS" / "Elect.txt");
  dialog->prepareCalendar(CalendarKind::Marriage);
  choose(1, 2025, true);
  dialog->apply();
  EXPECT_FALSE(dialog->pump().running());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0],
            QStringLiteral("Файл TEXTS\\Elect.txt в папке программы не найден. Календарь не составлен."));

  messages.shown.clear();
  // The copy succeeds because the file was removed above; an existing target would make it fail.
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Elect.txt", root_ / "TEXTS" / "Elect.txt");
  // Applied again without preparing the dialog anew: the role, month and year still stand, and the
  // returned file is enough for the calendar to start.
  dialog->apply();
  ASSERT_TRUE(dialog->pump().running());
  runPump();
  const fs::path file = ProgramFolder::path(Ru("Элекция\\Брак\\Январь 2025.rtf"));
  EXPECT_TRUE(fs::exists(file));
  ASSERT_EQ(opened.size(), 1u);
}

TEST_F(MonthOptionsDialogTest, TheMonthForecastRoleWritesHousesAndOptionsAndStartsTheMonth) {
  ASSERT_TRUE(WriteLines(root_ / "CONT-M", {"1", "0", "0", "1", "1", "0", "1", "0", "0"}));
  dialog->prepareMonthForecast(Ru("Петров Сергей"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Петров Сергей"));
  EXPECT_FALSE(dialog->monthOptionBox(9)->isChecked());  // converse progressions, line 10 missing
  EXPECT_TRUE(dialog->monthOptionBox(10)->isChecked());  // third category, line 11 missing
  EXPECT_EQ(dialog->houseBox(1)->currentText(), QStringLiteral("Кох"));
  // A house system left empty is not written as an empty line: the third line of HOUSES becomes
  // Плацидус below.
  dialog->houseBox(2)->setEditText(QString());
  dialog->monthOptionBox(1)->setChecked(true);
  choose(5, 2026, true);
  dialog->apply();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::array<int, 3>{5, 2026, 0}));
  const Lines houses = read("HOUSES");
  ASSERT_EQ(houses.size(), 4u);
  EXPECT_EQ(ToQString(houses[2]), QStringLiteral("Плацидус"));
  EXPECT_EQ(ToQString(houses[3]), QStringLiteral("Кох"));
  // Box 1 changes the second line from 0 to 1. The file now has all eleven lines, with the two
  // defaults written out as 0 and 1.
  EXPECT_EQ(read("CONT-M"), (Lines{"1", "1", "0", "1", "1", "0", "1", "0", "0", "0", "1"}));

  dialog->pages()->setCurrentIndex(0);
  // The button is found by its caption, as the dialog offers no accessor for it here.
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Рекомендуемые")) b->click();
  EXPECT_EQ(dialog->houseSystems()[0], Ru("Плацидус"));
  EXPECT_EQ(dialog->houseSystems()[1], Ru("Кох"));
  EXPECT_EQ(dialog->houseSystems()[2], Ru("Плацидус"));
  // This entry was Кох when HOUSES was written above, so the click did change it.
  EXPECT_EQ(dialog->houseSystems()[3], Ru("Плацидус"));
}

// Each box by its caption, ticked alone, goes to its own line of CONT-M and comes back to
// the run as its own option, and to the same box when the dialog opens again.
TEST_F(MonthOptionsDialogTest, EachMonthOptionTravelsThroughContMUnderItsOwnCaption) {
  struct Case {
    const char* caption;
    // The line in CONT-M, counted from 1. The order here is that of the file; the page shows the
    // boxes in another order, which is why they are found by caption.
    std::size_t line;  // 1..11
    // A pointer to the member lets one loop set and compare any of the options.
    bool MonthOptions::*option;
  } cases[] = {
      {"транзиты через куспиды", 1, &MonthOptions::transitsOverCusps},
      {"транзиты Хирона", 2, &MonthOptions::chironTransits},
      {"транзиты через Хирон", 3, &MonthOptions::transitsOverChiron},
      {"транзиты по склонению", 4, &MonthOptions::declinationTransits},
      {"лунные факторы", 5, &MonthOptions::lunarFactors},
      {"прогрессии Юпитера", 6, &MonthOptions::jupiterProgressions},
      {"ретроградные планеты", 7, &MonthOptions::retrogradePlanets},
      {"прогрессии Сатурна", 8, &MonthOptions::saturnProgressions},
      {"только точные транзиты", 9, &MonthOptions::exactTransitsOnly},
      {"обратные прогрессии", 10, &MonthOptions::converseProgressions},
      {"транзиты третьей категории", 11, &MonthOptions::thirdCategoryTransits},
  };
  // Gathers the boxes by caption on each call. Two boxes with the same caption would fall into one
  // entry, and the count of eleven below would fail.
  auto boxes = [&] {
    std::map<QString, QCheckBox*> byCaption;
    for (QCheckBox* box : dialog->pages()->findChildren<QCheckBox*>()) byCaption[box->text()] = box;
    return byCaption;
  };
  ASSERT_EQ(boxes().size(), 11u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    dialog->prepareMonthForecast(Ru("Петров Сергей"));
    for (auto& [caption, box] : boxes()) box->setChecked(caption == QString::fromUtf8(c.caption));
    choose(5, 2026, true);
    dialog->apply();
    Lines expected(11, "0");
    expected[c.line - 1] = "1";
    EXPECT_EQ(read("CONT-M"), expected);
    // All eleven are given as false, so no default of the structure enters the comparison.
    MonthOptions alone{false, false, false, false, false, false, false, false, false, false, false};
    alone.*c.option = true;
    const MonthOptions run = ReadStoredMonthOptions(settings);
    // Every option is compared, not just the ticked one, so two options exchanged between lines
    // would be noticed.
    for (const Case& other : cases) EXPECT_EQ(run.*other.option, alone.*other.option) << other.caption;
    dialog->prepareMonthForecast(Ru("Петров Сергей"));
    for (auto& [caption, box] : boxes()) EXPECT_EQ(box->isChecked(), caption == QString::fromUtf8(c.caption)) << caption.toStdString();
  }
}

// Without CONT-M the dialog shows the options the run takes.
TEST_F(MonthOptionsDialogTest, WithoutContMTheDialogShowsWhatTheRunTakes) {
  ASSERT_FALSE(fs::exists(root_ / "CONT-M"));
  dialog->prepareMonthForecast(Ru("Петров Сергей"));
  const MonthOptions shown = dialog->monthForecastOptions();
  const MonthOptions run = ReadStoredMonthOptions(settings);
  // The list of members carries the check over the options, whatever their order in the dialog.
  for (bool MonthOptions::*option : kMonthOptionLines) EXPECT_EQ(shown.*option, run.*option);
  // These two are on by default. Checking them by value keeps the test from passing when both
  // sides agree on options that are all off.
  EXPECT_TRUE(run.lunarFactors);
  EXPECT_TRUE(run.thirdCategoryTransits);
}

// The conception page is written within apply() itself, without ticks of the pump, and the dialog
// remains on screen afterwards.
TEST_F(MonthOptionsDialogTest, TheConceptionRoleWritesThePageAtOnceAndStaysOpen) {
  ConceptionChart chart;
  // The slashes and dots are part of the name. The title shows them as they are, while the page
  // must still land directly in its own folder.
  chart.name = Ru("Ива/../Петрова");
  chart.archiveId = "0123";
  chart.line = FormatArchiveLine(fixture::NovosibirskChart());
  dialog->prepareConception(chart);
  EXPECT_EQ(dialog->role(), MonthOptionsRole::Conception);
  EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Календарь зачатия -- Ива/../Петрова")));
  EXPECT_TRUE(dialog->conceptionPanel()->isVisibleTo(dialog.get()));
  choose(2, 2024, true);
  // The dialog has to be shown first, or the check that it is still visible after apply() would
  // mean nothing.
  dialog->show();
  dialog->apply();
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(QString::fromStdString(opened[0].parent_path().filename().string()), QStringLiteral("Календарь зачатия"));
  const std::string page = ReadFileBytes(opened[0]).value_or("");
  EXPECT_NE(page.find(Ru("Календарь зачатия на февраль 2024 г.")), std::string::npos);
  // The cell of the 29th day shows that the page covers the leap February.
  EXPECT_NE(page.find("<td align=center width=30>29</td>"), std::string::npos);
  dialog->hide();
}

TEST_F(MonthOptionsDialogTest, ElectionOptionsAreReadAtCreationAndWrittenBack) {
  ASSERT_TRUE(WriteLines(root_ / "ELECT", {"1", "0", "1", "0", "1", "0", "1", "0"}));
  // ELECT was written after the dialog was built, so the boxes still hold the earlier values until
  // this call.
  dialog->reloadSettings();
  EXPECT_EQ(dialog->electionOptions(), (ElectionOptions{true, false, true, false, true, false, true, false}));
  // The boxes count from 0: box 7 is the eighth line, which turns from 0 to 1 below.
  dialog->electionBox(7)->setChecked(true);
  ASSERT_TRUE(dialog->writeElectionOptions());
  EXPECT_EQ(read("ELECT"), (Lines{"1", "0", "1", "0", "1", "0", "1", "1"}));
}

// The dialog closed hands its election boxes to the settings values, which write ELECT; the
// month forecast's opening then shows them again from the value.
TEST_F(MonthOptionsDialogTest, ElectionOptionsChangedAreHandedOverAsTheDialogCloses) {
  ASSERT_TRUE(WriteLines(root_ / "ELECT", {"1", "1", "1", "1", "1", "1", "1", "0"}));
  dialog->reloadSettings();
  dialog->prepareCalendar(CalendarKind::Marriage);
  dialog->electionBox(1)->setChecked(false);  // "лунные дни"
  // Closing without applying is enough to hand over the boxes: box 1 clears the second line.
  dialog->reject();
  EXPECT_EQ(read("ELECT"), (Lines{"1", "0", "1", "1", "1", "1", "1", "0"}));
  // The value in memory must match the file, since the next opening shows the boxes from it.
  EXPECT_EQ(settings.optionLines("ELECT").lines, (Lines{"1", "0", "1", "1", "1", "1", "1", "0"}));
  dialog->prepareMonthForecast(Ru("Петров Сергей"));
  EXPECT_FALSE(dialog->electionBox(1)->isChecked());
  // The neighbouring box is still ticked, so the change touched its own line alone.
  EXPECT_TRUE(dialog->electionBox(2)->isChecked());
}

}  // namespace
}  // namespace vm
