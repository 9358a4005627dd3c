#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/birthdataform.h"
#include "chartdata/chartsave.h"
#include "chartdata/recompute.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/birthdatawindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"
#include "tests/support/wait.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace vm {
namespace {

using testsupport::RecordingMessages;

TEST(BirthDataFields, NumericCheckAndLeaving) {
  struct Case {
    const char* typed;
    int max;
    const char* text;
    FieldMessage message;
  };
  using F = FieldMessage;
  const Case cases[] = {
      {"1a", 31, "1", F::BadCharacter},
      {"a1b", 31, "a1", F::BadCharacter},  // the last one typed
      {"1-", 23, "1", F::BadCharacter},
      {"32", 31, "31", F::BadValue},
      {"60", 59, "59", F::BadValue},
      {"3001", 3000, "3000", F::YearRange},
      {"0", 3000, "0", F::None},
      {"", 31, "", F::None},
      {"2024", 3000, "2024", F::None},
  };
  for (const auto& c : cases) {
    FieldCheck r = CheckNumericField(c.typed, c.max);
    EXPECT_EQ(r.text, c.text) << c.typed;
    EXPECT_EQ(r.message, c.message) << c.typed;
  }
  EXPECT_EQ(FieldMessageText(F::BadCharacter), "Недопустимый символ.");
  EXPECT_EQ(FieldMessageText(F::BadValue), "Недопустимое значение.");
}

TEST(BirthDataFields, NameAndMonthAndOffsetTexts) {
  NameCheck n = CheckChartName("Ivan?Petrov");
  EXPECT_TRUE(n.refused);
  EXPECT_EQ(n.text, "IvanPetrov");
  EXPECT_EQ(n.caret, 4u);
  EXPECT_FALSE(CheckChartName(Ru("Иван Петров")).refused);
  // The whole text is checked: every control and every forbidden character goes.
  NameCheck pasted = CheckChartName("Ivan\r\nPetrov?/../x");
  EXPECT_TRUE(pasted.controlRefused);
  EXPECT_TRUE(pasted.refused);
  EXPECT_EQ(pasted.text, "IvanPetrov..x");
  EXPECT_EQ(pasted.caret, 4u);
  EXPECT_EQ(kMsgNameCharacters.toQString().size(), 59);
  // A question keeps its question mark and nothing else of the forbidden characters.
  NameCheck question = CheckChartName(Ru("Выйду ли я замуж?"), NameKind::Question);
  EXPECT_FALSE(question.refused);
  EXPECT_EQ(question.text, Ru("Выйду ли я замуж?"));
  NameCheck slashed = CheckChartName(Ru("Где ключи/сумка?"), NameKind::Question);
  EXPECT_TRUE(slashed.refused);
  EXPECT_EQ(slashed.text, Ru("Где ключисумка?"));

  EXPECT_EQ(MonthNumberFromText(Ru("июля")), 7);
  EXPECT_EQ(MonthNumberFromText(Ru("ИЮН")), 6);
  EXPECT_EQ(MonthNumberFromText("11"), 11);
  // A text that names no month is never taken for January.
  EXPECT_EQ(MonthNumberFromText("13"), 0);
  EXPECT_EQ(MonthNumberFromText("0"), 0);
  EXPECT_EQ(MonthNumberFromText(Ru("май")), 5);  // the month's own name, whole
  EXPECT_EQ(MonthNumberFromText(Ru("ма")), 0);   // too short to tell
  EXPECT_EQ(MonthNumberFromText("xyz"), 0);
  EXPECT_EQ(MonthNumberFromText(Ru("абв")), 0);
  EXPECT_EQ(MonthNumberFromText(""), 0);

  EXPECT_EQ(OffsetText(25200), " + 07:00:00");
  EXPECT_EQ(OffsetText(-9028), std::string(" \x96 02:30:28"));
  EXPECT_EQ(OffsetText(59.6), " + 00:00:59");  // 60 seconds stay 59
  EXPECT_EQ(OffsetText(std::nan("")), " + 00:00:00");
}

class BirthDataDisplayTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installRegionFixture("Testland.tr");
  }
  static std::string place(const std::string& region) {
    return FormatAtlasLine(Ru("Тестоград"), region, {55, 45, 37, 37});
  }
  static BirthDataEntry at(const char* day, int month, const char* year, const char* hour,
                           const char* minute, const std::string& line,
                           BirthTimeKind kind = BirthTimeKind::Local, bool standard = false) {
    return {day, std::to_string(month), year, hour, minute, "00", kind, line, standard};
  }
};

// The date and time cases of the window: impossible dates, years out of range, the skipped
// and the repeated hour with both readings, a place without rules.
TEST_F(BirthDataDisplayTest, ConversionStatesTable) {
  struct Case {
    const char* what;
    BirthDataEntry entry;
    bool incomplete;
    PanelColour colour;
    bool repeated;
    const char* universal;  // the panel, Windows-1251 free
    ApplyVerdict verdict;
  };
  using P = PanelColour;
  using V = ApplyVerdict;
  const std::string t = place("Testland");
  const Case cases[] = {
      {"plain", at("15", 1, "1985", "12", "00", t), false, P::Teal, false,
       "GMT:  10:00:00  \x95  15.01.1985", V::Proceed},
      {"31 February", at("31", 2, "1985", "12", "00", t), false, P::Maroon, false,
       "GMT:  10:00:00  x  28.02.1985", V::ConfirmDayCorrection},
      {"year 0", at("15", 1, "0", "12", "00", t), true, P::Teal, false, "", V::MissingData},
      {"day 0", at("0", 1, "1985", "12", "00", t), true, P::Teal, false, "", V::MissingData},
      {"skipped hour", at("31", 3, "1985", "02", "30", t), false, P::Maroon, false,
       "GMT:  00:30:00  x  31.03.1985", V::Proceed},
      {"repeated hour, daylight clock", at("27", 10, "1985", "02", "30", t), false, P::Navy, true,
       "GMT:  23:30:00  \x95  26.10.1985", V::Proceed},
      {"repeated hour, standard clock",
       at("27", 10, "1985", "02", "30", t, BirthTimeKind::Local, true), false, P::Navy, true,
       "GMT:  00:30:00  \x95  27.10.1985", V::Proceed},
      {"no region after 1883", at("15", 1, "1985", "12", "00", place("--")), false, P::Teal,
       false, "GMT:  ???", V::NoAutomaticConversion},
      {"no region, GMT", at("15", 1, "1985", "12", "00", place("--"), BirthTimeKind::Universal),
       false, P::Teal, false, "GMT:  12:00:00  \x95  15.01.1985", V::Proceed},
      {"31 February GMT keeps the bullet",
       at("31", 2, "1985", "12", "00", t, BirthTimeKind::Universal), false, P::Maroon, false,
       "GMT:  12:00:00  \x95  28.02.1985", V::ConfirmDayCorrection},
      {"no place", at("15", 1, "1985", "12", "00", ""), false, P::Teal, false, "",
       V::MissingData},
  };
  for (const auto& c : cases) {
    const BirthDataDisplay d = ComputeBirthDataDisplay(c.entry);
    EXPECT_EQ(d.incomplete, c.incomplete) << c.what;
    EXPECT_EQ(d.colour, c.colour) << c.what;
    EXPECT_EQ(d.repeatedHour, c.repeated) << c.what;
    EXPECT_EQ(d.universalPanel, c.universal) << c.what;
    const int day = static_cast<int>(ToLong(c.entry.day)), year = static_cast<int>(ToLong(c.entry.year));
    EXPECT_EQ(ApplyVerdictFor(d, c.entry.kind, day, static_cast<int>(ToLong(c.entry.month)), year),
              c.verdict)
        << c.what;
  }
  const BirthDataDisplay feb = ComputeBirthDataDisplay(at("31", 2, "1985", "12", "00", t));
  EXPECT_TRUE(feb.weekdayMaroon);
  EXPECT_EQ(feb.weekday, Ru("Вс"));  // 31 February 1985 counts on to Sunday 3 March
  EXPECT_EQ(DayCorrectionQuestion(31, 2, 1985, "1985"),
            "Указано недопустимое значение даты: в поле «День» 31, а в феврале 1985 года 28 дней, "
            "допустимы числа от 01 до 28.\r\n\r\n Будет введено:  28.02.1985.\r\n\r\nНажмите «Отмена», "
            "чтобы исправить дату самим.");
  EXPECT_EQ(DayCorrectionQuestion(30, 2, 2024, "2024"),
            "Указано недопустимое значение даты: в поле «День» 30, а в феврале 2024 года 29 дней, "
            "допустимы числа от 01 до 29.\r\n\r\n Будет введено:  29.02.2024.\r\n\r\nНажмите «Отмена», "
            "чтобы исправить дату самим.");
  const BirthDataDisplay plain = ComputeBirthDataDisplay(at("15", 1, "1985", "12", "00", t));
  EXPECT_EQ(plain.offsetPanel, Ru("Смещение:  + 02:00:00"));
  EXPECT_EQ(plain.shiftPanel, Ru("Летнее время:   нет"));
  const BirthDataDisplay summer = ComputeBirthDataDisplay(at("15", 7, "1985", "12", "00", t));
  EXPECT_EQ(summer.shiftPanel, Ru("Летнее время:  + 01:00:00"));
  ASSERT_TRUE(summer.universal);
  EXPECT_EQ(*summer.universal, (UniversalMoment{15, 7, 1985, 9, 0, 0}));
  const BirthDataDisplay lmst =
      ComputeBirthDataDisplay(at("15", 1, "1985", "12", "00", t, BirthTimeKind::LocalMeanSolar));
  EXPECT_EQ(lmst.offsetPanel, Ru("Смещение: + 02:30:28"));
}

TEST(BirthDataCommitRules, KindsIdsNamesAndSaving) {
  const std::string line = FormatAtlasLine(Ru("Москва (центр), РФ"), "Testland", {55, 45, 37, 37});
  const Lines archive = {std::string(86, ' ') + "0001", std::string(86, ' ') + "0003"};
  ChartData previous;
  previous.archiveId = "0042";
  previous.sunShift = 1.5;
  BirthDataCommitInput in;
  in.typed.day = 31, in.typed.month = 2, in.typed.year = 1985, in.typed.hour = 12;
  in.universal = {28, 2, 1985, 10, 0, 0};
  in.atlasLine = line;

  in.newChart = true;
  BirthDataCommit c = BuildBirthDataCommit(in, previous, archive);
  EXPECT_EQ(c.chart.archiveId, "0002");
  EXPECT_TRUE(c.saveChart);
  EXPECT_EQ(c.chart.name, Ru("Без имени"));
  EXPECT_EQ(c.chart.place, Ru("Москва"));
  EXPECT_EQ(c.chart.offsetSeconds, 7200);  // from the day cut to 28
  EXPECT_EQ(c.chartKind, ChartKind::Natal);
  EXPECT_EQ(c.chart.timeKindLetter, 'L');
  EXPECT_EQ(c.chart.sunShift, 1.5);

  in.kindItem = 2;
  in.saveTicked = false;
  in.resetSunShift = true;
  c = BuildBirthDataCommit(in, previous, archive);
  EXPECT_FALSE(c.saveChart);  // an event not ticked is not saved
  EXPECT_EQ(c.chart.name, Ru("Без названия"));
  EXPECT_EQ(c.chartKind, ChartKind::Event);
  EXPECT_EQ(c.chart.sunShift, 0);

  in.kindChooserEnabled = false;
  in.presetKind = ChartKind::Horary;
  c = BuildBirthDataCommit(in, previous, archive);
  EXPECT_TRUE(c.saveChart);  // a new horary chart passes through the archive as 0000
  EXPECT_EQ(c.chart.archiveId, "0000");
  EXPECT_EQ(c.chartKind, ChartKind::Horary);

  in.newChart = false;
  in.saveTicked = true;
  in.webValuesApplied = true;
  c = BuildBirthDataCommit(in, previous, archive);
  EXPECT_EQ(c.chart.archiveId, "0042");  // an edit keeps its id
  EXPECT_EQ(c.chart.timeKindLetter, 'X');
}

class BirthDataWindowTest : public BirthDataDisplayTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    BirthDataDisplayTest::SetUp();
    write("cities.dat", {place("Testland")});
    write("Actual", {Ru("Тестоград"), "55", "45", "37", "37", place("Testland"), "Testland"});
    write(kArchiveFileName, {});
    window_ = std::make_unique<BirthDataWindow>(links_, chart_);
    window_->prepareNewEntry();
  }
  void TearDown() override { window_.reset(); }
  QComboBox* box(const char* name) { return window_->findChild<QComboBox*>(name); }
  void type(const char* name, const QString& text) {
    QComboBox* b = box(name);
    b->lineEdit()->selectAll();
    QTest::keyClicks(b->lineEdit(), text);
  }
  // The opener asks for a new chart; after the commit's report the shell answers that the
  // natal chart is to be saved, as the shell's own test shows it does.
  void askForANewChart() {
    links_.shellMode.newChart = true;
    links_.shellMode.saveState = {ChartKind::Natal, true, CallerMode::CommittedChart, true};
  }

  ChartData chart_;  // the chart shown, which the shell hands to the window
  testsupport::FakeChartDataLinks links_;
  RecordingMessages messages_;
  std::unique_ptr<BirthDataWindow> window_;
};

TEST_F(BirthDataWindowTest, OpeningSetsTheWindowUpAsTheOpenerAsks) {
  // Two atlas lines at the edited chart's coordinates: the last one is chosen.
  const EarthPlace at{51, 30, 0, 7};
  const std::string first = FormatAtlasLine(Ru("Аград"), "Testland", at);
  const std::string second = FormatAtlasLine(Ru("Бград"), "Testland", at);
  write("cities.dat", {first, second, place("Testland")});
  auto* save = window_->findChild<QCheckBox*>("save");
  links_.shellMode.pendingKind = ChartKind::Horary;

  BirthDataOpening edit;
  edit.newChart = false;
  edit.windowCaption = "Исходные данные";
  edit.saveBoxCaption = "сохранить изменения";
  edit.saveBoxEnabled = false;
  edit.kindItem = BirthKindItem::None;
  edit.kindBoxEnabled = false;
  edit.clearChosenAtlasLine = true;
  edit.fields = BirthDataFields{Ru("Анна"), BirthKindItem::Female, BirthTimeKind::Universal,
                                2, 3, 1990, 4, 5, 6, CoordinateText(at)};
  window_->open(edit);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Исходные данные"));
  EXPECT_EQ(window_->atlasPanel()->currentLine(), second);
  EXPECT_EQ(window_->findChild<QLineEdit*>("name")->text(), QStringLiteral("Анна"));
  EXPECT_EQ(box("kind")->currentIndex(), -1);  // a horary edit clears the kind box
  EXPECT_FALSE(box("kind")->isEnabled());
  EXPECT_EQ(box("timeKind")->currentIndex(), 1);
  EXPECT_EQ(window_->display().universalPanel, "GMT:  04:05:06  \x95  02.03.1990");
  EXPECT_EQ(save->text(), QStringLiteral("сохранить изменения"));
  EXPECT_TRUE(save->isChecked());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(window_->findChild<QLabel*>("nameLabel")->text(), QStringLiteral(" Название"));

  // "Сохранить как гороскоп события...": a new entry at the place of Actual with the moment
  // given; the save box keeps its tick.
  save->setChecked(false);
  links_.shellMode.pendingKind = ChartKind::None;
  BirthDataOpening event;
  event.saveBoxCaption = "сохранить данные";
  event.keepSaveBoxTick = true;
  event.kindItem = BirthKindItem::Event;
  event.moment = CivilDateTime{15, 6, 2024, 9, 41, 7};
  window_->open(event);
  EXPECT_EQ(window_->atlasPanel()->currentLine(), place("Testland"));
  EXPECT_TRUE(window_->findChild<QLineEdit*>("name")->text().isEmpty());
  EXPECT_EQ(box("kind")->currentIndex(), 2);
  EXPECT_TRUE(box("kind")->isEnabled());
  EXPECT_EQ(box("day")->currentText(), QStringLiteral("15"));
  EXPECT_EQ(box("month")->currentIndex(), 5);
  EXPECT_EQ(box("year")->currentText(), QStringLiteral("2024"));
  EXPECT_EQ(box("second")->currentText(), QStringLiteral("07"));
  EXPECT_EQ(box("timeKind")->currentIndex(), 0);
  EXPECT_FALSE(save->isChecked());
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(window_->findChild<QLabel*>("nameLabel")->text(), QStringLiteral(" Название"));
}

TEST_F(BirthDataWindowTest, TypingErrorsAreAnsweredAndCorrectedInPlace) {
  EXPECT_EQ(window_->atlasPanel()->currentLine(), place("Testland"));
  EXPECT_EQ(window_->display().universalPanel, "GMT:  10:00:00  \x95  01.01.1980");

  // A non-digit goes; a number out of range stays as typed, and the message names the field
  // and its range.
  type("day", QStringLiteral("1x"));
  EXPECT_EQ(box("day")->currentText(), QStringLiteral("1"));
  type("year", QStringLiteral("3001"));
  EXPECT_EQ(box("year")->currentText(), QStringLiteral("3001"));
  type("minute", QStringLiteral("75"));
  EXPECT_EQ(box("minute")->currentText(), QStringLiteral("75"));
  type("hour", QStringLiteral("25"));
  EXPECT_EQ(box("hour")->currentText(), QStringLiteral("25"));
  EXPECT_TRUE(window_->display().incomplete);  // no chart is computed from an hour of 25
  QTest::keyClicks(window_->findChild<QLineEdit*>("name"), QStringLiteral("Ivan*"));
  EXPECT_EQ(window_->findChild<QLineEdit*>("name")->text(), QStringLiteral("Ivan"));
  const QStringList expected = {
      QStringLiteral("Недопустимый символ «x» в поле «День»: вводятся только цифры, от 01 до 31."),
      QStringLiteral("Недопустимое значение «3001» в поле «Год»: допустимы значения от 0001 до 3000."),
      QStringLiteral("Недопустимое значение «75» в поле «Минуты»: допустимы значения от 00 до 59."),
      QStringLiteral("Недопустимое значение «25» в поле «Час»: допустимы значения от 00 до 23."),
  };
  ASSERT_EQ(messages_.shown.size(), 5);
  EXPECT_EQ(messages_.shown.mid(0, 4), expected);
  EXPECT_TRUE(messages_.shown[4].startsWith(QStringLiteral(" Нельзя использовать символы")));
}

// Leaving a field with a number out of its range by the keyboard says so and brings the
// focus back with the text kept; "Применить" names the first such field. Nothing is changed
// behind the user's back.
TEST_F(BirthDataWindowTest, AnHourOutOfRangeIsKeptAndNamedUntilCorrected) {
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QComboBox* hour = box("hour");
  hour->lineEdit()->setFocus();
  type("hour", QStringLiteral("25"));
  messages_.shown.clear();
  QTest::keyClick(hour->lineEdit(), Qt::Key_Tab);
  const QString said = QStringLiteral("Недопустимое значение «25» в поле «Час»: допустимы значения от 00 до 23.");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !messages_.shown.isEmpty(); }, 2000));
  EXPECT_EQ(messages_.shown, QStringList{said});
  EXPECT_EQ(hour->currentText(), QStringLiteral("25"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return hour->hasFocus(); }, 2000));

  messages_.shown.clear();
  window_->findChild<QPushButton*>("apply")->click();
  EXPECT_EQ(messages_.shown, QStringList{said});
  EXPECT_EQ(hour->currentText(), QStringLiteral("25"));
  EXPECT_FALSE(links_.called("setBusyCursor"));  // nothing was committed

  // Corrected, it is padded on leaving as any good number.
  type("hour", QStringLiteral("9"));
  window_->findChild<QLineEdit*>("name")->setFocus();
  EXPECT_EQ(hour->currentText(), QStringLiteral("09"));
  EXPECT_FALSE(window_->display().incomplete);
}

// 31 February: "Применить" asks with the field, the month's days and the date it would
// enter; "Отмена" keeps the day as typed for the correction.
TEST_F(BirthDataWindowTest, ADayBeyondTheMonthIsNamedWithTheMonthsDays) {
  type("day", QStringLiteral("31"));
  box("month")->setCurrentIndex(1);  // февраля
  type("year", QStringLiteral("1985"));
  messages_.shown.clear();
  messages_.answer = false;
  window_->findChild<QPushButton*>("apply")->click();
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].startsWith(
      QStringLiteral("Указано недопустимое значение даты: в поле «День» 31, а в феврале 1985 года 28 дней, "
                     "допустимы числа от 01 до 28.")))
      << messages_.shown[0].toStdString();
  EXPECT_EQ(box("day")->currentText(), QStringLiteral("31"));
}

// Text in the month box that names no month is never January: the chart is not computed,
// and "Применить" says what the box takes.
TEST_F(BirthDataWindowTest, TextInTheMonthBoxThatNamesNoMonthIsRefused) {
  QComboBox* month = box("month");
  month->lineEdit()->selectAll();
  QTest::keyClicks(month->lineEdit(), QStringLiteral("abc"));
  EXPECT_EQ(month->currentText(), QStringLiteral("abc"));
  EXPECT_TRUE(window_->display().incomplete);
  messages_.shown.clear();
  window_->findChild<QPushButton*>("apply")->click();
  EXPECT_EQ(messages_.shown, QStringList{kMsgNoMonth.toQString()});
  // A month's own name is taken.
  month->lineEdit()->selectAll();
  for (QChar letter : QStringLiteral("май"))
    QTest::sendKeyEvent(QTest::Click, month->lineEdit(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
  EXPECT_FALSE(window_->display().incomplete);
  EXPECT_NE(window_->display().universalPanel.find("01.05.1980"), std::string::npos)
      << window_->display().universalPanel;
}

// The date and time boxes keep what the user typed: no completion from their lists; a good
// number is padded on leaving, one out of range stays as typed.
TEST_F(BirthDataWindowTest, TypedDigitsAreNotCompletedFromTheLists) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;    // while typing
    const char* leaving;  // after the focus left the box
  };
  const Case cases[] = {
      {"day", "3", "3", "03"},
      {"day", "0", "0", "0"},
      {"hour", "2", "2", "02"},
      {"minute", "5", "5", "05"},
      {"second", "4", "4", "04"},
      {"year", "1", "1", "0001"},
      {"year", "0", "0", "0"},
      {"year", "198", "198", "0198"},
  };
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  for (const auto& c : cases) {
    QComboBox* b = box(c.box);
    b->lineEdit()->setFocus();
    type(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(b->currentText(), QString::fromUtf8(c.shown)) << c.box << " " << c.typed;
    window_->findChild<QLineEdit*>("name")->setFocus();
    EXPECT_EQ(b->currentText(), QString::fromUtf8(c.leaving)) << c.box << " " << c.typed;
  }
  // A month name typed in part is not completed either.
  QComboBox* month = box("month");
  month->lineEdit()->selectAll();
  for (QChar letter : QStringLiteral("ию"))  // letters beyond ASCII go with their text
    QTest::sendKeyEvent(QTest::Click, month->lineEdit(), Qt::Key_unknown, QString(letter),
                        Qt::NoModifier);
  EXPECT_EQ(month->currentText(), QStringLiteral("ию"));
  EXPECT_TRUE(messages_.shown.isEmpty());
}

// A line break pasted into the name is refused with a message; the archive line stays whole.
// A pasted name with characters the code page lacks and forbidden ones: all of them go,
// each kind with its own message, and nothing turns into "?".
TEST_F(BirthDataWindowTest, PastedNameIsCheckedWhole) {
  auto* name = window_->findChild<QLineEdit*>("name");
  QApplication::clipboard()->setText(QString::fromUtf8("Тест\U0001F600\u5f20\u4f1f/../x"));
  name->setFocus();
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QStringLiteral("Тест..x"));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_EQ(messages_.shown[0], QString::fromUtf8("Символов «\U0001F600», «\u5f20», «\u4f1f» нет в кодировке Windows-1251, в "
                                                  "которой программа хранит тексты: они убраны. Введите вместо них близкие "
                                                  "буквы.\n\n") +
                                    kMsgNameCharacters.toQString());
}

TEST_F(BirthDataWindowTest, PastedLineBreakNeverReachesTheArchive) {
  auto* name = window_->findChild<QLineEdit*>("name");
  QApplication::clipboard()->setText(QStringLiteral("Иван\r\nПетров\tмл."));
  name->setFocus();
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QStringLiteral("ИванПетровмл."));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_EQ(messages_.shown[0], kMsgNameControlCharacters.toQString());

  // Whatever a field held, the commit writes one line of the archive.
  askForANewChart();
  name->setText(QStringLiteral("Иван\nПетров"));
  window_->findChild<QPushButton*>("apply")->click();
  window_->commit();
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 1u);
  EXPECT_EQ(ParseArchiveLine(archive[0]).name, Ru("ИванПетров"));
  EXPECT_EQ(ParseArchiveLine(archive[0]).archiveId, "0001");
}

// A chart entered in the skipped hour: the window gives the universal time the system's
// time-zone database gives for that clock time, and the archive recomputation that follows
// leaves the chart where the window put it.
TEST_F(BirthDataWindowTest, SkippedHourChartStaysPutThroughTheRecomputation) {
  askForANewChart();
  type("day", QStringLiteral("31"));
  box("month")->setCurrentIndex(2);
  type("year", QStringLiteral("1985"));
  type("hour", QStringLiteral("02"));
  type("minute", QStringLiteral("30"));
  EXPECT_EQ(window_->display().colour, PanelColour::Maroon);
  window_->findChild<QPushButton*>("apply")->click();
  window_->commit();
  const Lines stored = read(kArchiveFileName);
  ASSERT_EQ(stored.size(), 1u);
  const ChartData chart = ParseArchiveLine(stored[0]);

  // The same rules as a time-zone database zone: +02, summer time +03 from the last Sunday
  // of March 02:00 to the last Sunday of October 03:00.
  const char* savedTz = std::getenv("TZ");
  const std::string oldTz = savedTz ? savedTz : "";
  setenv("TZ", "TST-2TSU,M3.5.0/2,M10.5.0/3", 1);
  tzset();
  std::tm local{};
  local.tm_year = 85, local.tm_mon = 2, local.tm_mday = 31, local.tm_hour = 2, local.tm_min = 30;
  local.tm_isdst = -1;
  const std::time_t instant = std::mktime(&local);
  if (savedTz) setenv("TZ", oldTz.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  std::tm utc{};
  gmtime_r(&instant, &utc);
  EXPECT_EQ(chart.moment.day, utc.tm_mday);
  EXPECT_EQ(chart.moment.hour, utc.tm_hour);  // 00:30 universal time
  EXPECT_EQ(chart.moment.minute, utc.tm_min);
  EXPECT_EQ(chart.offsetSeconds, 10800);  // the instant reads 03:30 summer time

  RecomputeStats stats;
  ASSERT_TRUE(RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName, {}, &stats));
  EXPECT_EQ(stats.recomputed, 1);
  EXPECT_EQ(read(kArchiveFileName), stored);
}

TEST_F(BirthDataWindowTest, RepeatedHourButtonSwitchesTheReading) {
  type("day", QStringLiteral("27"));
  box("month")->setCurrentIndex(9);
  type("year", QStringLiteral("1985"));
  type("hour", QStringLiteral("02"));
  type("minute", QStringLiteral("30"));
  auto* button = window_->findChild<QPushButton*>("repeatedHourButton");
  ASSERT_FALSE(button->isHidden());
  EXPECT_EQ(*window_->display().universal, (UniversalMoment{26, 10, 1985, 23, 30, 0}));
  button->click();
  EXPECT_EQ(*window_->display().universal, (UniversalMoment{27, 10, 1985, 0, 30, 0}));
  button->click();
  EXPECT_EQ(*window_->display().universal, (UniversalMoment{26, 10, 1985, 23, 30, 0}));
  type("hour", QStringLiteral("05"));  // out of the repeated hour: the choice is dropped
  EXPECT_TRUE(button->isHidden());
}

TEST_F(BirthDataWindowTest, CommitSavesTheNewChartOnce) {
  write(kArchiveFileName, {FormatArchiveLine([] {
          ChartData c;
          c.name = "Old";
          c.archiveId = "0001";
          return c;
        }())});
  askForANewChart();
  QTest::keyClicks(window_->findChild<QLineEdit*>("name"), QStringLiteral("Ivan"));
  type("day", QStringLiteral("01"));
  box("month")->setCurrentIndex(6);
  type("year", QStringLiteral("1985"));
  type("hour", QStringLiteral("07"));
  type("minute", QStringLiteral("30"));
  window_->findChild<QPushButton*>("apply")->click();
  window_->commit();  // the 10 ms timer's work, run at once

  EXPECT_EQ(links_.preparation.count("returnToRadix"), 1);
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 2u);
  const ChartData saved = ParseArchiveLine(archive[0]);
  EXPECT_EQ(saved.name, "Ivan");
  EXPECT_EQ(saved.archiveId, "0002");
  EXPECT_EQ(saved.moment.hour, 4);  // 07:30 daylight time at +02 +01
  EXPECT_EQ(saved.moment.minute, 30);
  EXPECT_EQ(saved.offsetSeconds, 10800);
  EXPECT_EQ(chart_.archiveId, "0002");
  // The shell heard: a natal chart, committed as "XR" to be saved; the save asked with the
  // new id; the caller mode the written chart left, OpenChart.
  const std::string left = std::to_string(static_cast<int>(CallerMode::OpenChart));
  EXPECT_EQ(links_.shellMode.calls(),
            (std::vector<std::string>{"natalChartChosen", "combinedChartsDropped", "birthDataCommitted(XR,1)",
                                      "archiveSaveState(1)", "chartSaveSettled(" + left + ")"}));

  // Asked again with the caller mode the commit left, nothing is written again.
  ArchiveSaveState again{ChartKind::Natal, true, CallerMode::OpenChart, true};
  EXPECT_EQ(SaveFlaggedChart(again, chart_), ChartSaveResult::NotAsked);
  EXPECT_EQ(read(kArchiveFileName).size(), 2u);
}

// Top to bottom: the grid of the name, the kind, the date and the time; the row of the
// conversion results with the repeated-hour and time-service buttons; the atlas; the row of
// "сохранить" and the commands. In the grid each caption stands left of its field.
TEST_F(BirthDataWindowTest, TheFieldsStandInTheirRowsAndTheCommandsAtTheBottom) {
  QLayout* layout = window_->layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->count(), 4);
  auto* grid = qobject_cast<QGridLayout*>(layout->itemAt(0)->layout());
  ASSERT_NE(grid, nullptr);
  auto cell = [&](QWidget* w) {
    int row = -1, column = -1, rows = 0, columns = 0;
    const int at = grid->indexOf(w);
    if (at >= 0) grid->getItemPosition(at, &row, &column, &rows, &columns);
    return std::array<int, 3>{row, column, columns};
  };
  auto* nameLabel = window_->findChild<QLabel*>("nameLabel");
  ASSERT_NE(nameLabel, nullptr);
  EXPECT_EQ(cell(nameLabel), (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(cell(window_->findChild<QLineEdit*>("name")), (std::array<int, 3>{0, 1, 4}));
  EXPECT_EQ(cell(box("kind")), (std::array<int, 3>{0, 6, 2}));
  std::vector<QString> captions;
  for (int i = 0; i < grid->count(); ++i)
    if (auto* l = qobject_cast<QLabel*>(grid->itemAt(i)->widget())) captions.push_back(l->text());
  EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Имя"), QStringLiteral("Пол"), QStringLiteral("Дата"),
                                            QStringLiteral("Время")}));

  auto* results = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout());
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->count(), 3);
  EXPECT_EQ(results->itemAt(0)->widget()->objectName(), QStringLiteral("resultPanel"));
  EXPECT_EQ(results->itemAt(1)->widget()->objectName(), QStringLiteral("repeatedHourButton"));
  EXPECT_EQ(results->itemAt(2)->widget()->objectName(), QStringLiteral("webButton"));
  EXPECT_NE(qobject_cast<AtlasListPanel*>(layout->itemAt(2)->widget()), nullptr);

  std::vector<QString> commands;
  QLayout* buttons = layout->itemAt(3)->layout();
  ASSERT_NE(buttons, nullptr);
  for (int i = 0; i < buttons->count(); ++i)
    if (auto* b = qobject_cast<QAbstractButton*>(buttons->itemAt(i)->widget())) commands.push_back(b->text());
  EXPECT_EQ(commands, (std::vector<QString>{QStringLiteral("сохранить изменения "), QStringLiteral("Применить"),
                                            QStringLiteral("Справка"), QStringLiteral("Закрыть")}));
}

}  // namespace
}  // namespace vm
