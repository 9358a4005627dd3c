// Planetary hours: the Chaldean rulers, sunrise and sunset, the day and night hours, local
// time through a region, and the page hours.htm with its cells, labels and coordinates.
#include "chart/settingsvalues.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "horary/planetaryhours.h"
#include "horary/ui/planetaryhourswindow.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include <filesystem>

#include "tests/support/moonevents.h"
#include "tests/support/sunevents.h"

namespace vm::horary {
namespace {

namespace fs = std::filesystem;

// Minutes from a to b (the same or the next day).
int minutesBetween(const HourStart& a, const HourStart& b) {
  const int day = b.moment.day == a.moment.day ? 0 : 1440;
  return day + (b.moment.hour * 60 + b.moment.minute) - (a.moment.hour * 60 + a.moment.minute);
}

TEST(PlanetaryHourRulers, FollowTheChaldeanOrderFromTheWeekdayRuler) {
  struct Case {
    int weekday, hour;
    HourPlanet ruler;
  };
  const Case cases[] = {{0, 1, HourPlanet::Sun}, {0, 2, HourPlanet::Venus}, {0, 3, HourPlanet::Mercury}, {0, 4, HourPlanet::Moon}, {0, 5, HourPlanet::Saturn}, {0, 24, HourPlanet::Mercury}, {1, 1, HourPlanet::Moon}, {6, 1, HourPlanet::Saturn}, {6, 2, HourPlanet::Jupiter}, {3, 13, HourPlanet::Sun}};
  for (const Case& c : cases)
    EXPECT_EQ(HourRuler(c.weekday, c.hour), c.ruler) << c.weekday << " hour " << c.hour;
  // The hour after the 24th of every day is the first hour of the next day.
  for (int w = 0; w < 7; ++w) EXPECT_EQ(HourRuler(w, 25), WeekdayRuler((w + 1) % 7)) << w;
  EXPECT_STREQ(HourPlanetCode(HourPlanet::Moon), "lun");
  EXPECT_STREQ(HourPlanetColour(HourPlanet::Sun), "fdeacf");
}

PlanetaryHoursRequest at(int latDeg, int latMin, int lonDeg, int lonMin, int day, int month,
                         int year, int days = 1) {
  PlanetaryHoursRequest r;
  r.day = day, r.month = month, r.year = year, r.days = days;
  r.universal = true;
  r.placeName = Ru("Москва");
  r.place = {latDeg, latMin, lonDeg, lonMin};
  return r;
}

TEST(PlanetaryHoursTable, DayAndNightHoursFollowTheSun) {
  // At the equinox on the equator both hours are close to an hour.
  const PlanetaryDay equinox = ComputePlanetaryHours(at(0, 0, 0, 0, 20, 3, 2025)).front();
  EXPECT_NEAR(minutesBetween(equinox.starts[0], equinox.starts[1]), 60, 2);
  EXPECT_NEAR(minutesBetween(equinox.starts[12], equinox.starts[13]), 60, 2);
  EXPECT_NEAR(equinox.starts[0].moment.hour * 60 + equinox.starts[0].moment.minute, 6 * 60 + 7, 10);
  // Moscow at the solstice (universal time): the Sun's centre rises near 00:50 and sets
  // near 18:15; day hours are long, night hours short, 24 hours close up.
  const PlanetaryDay june = ComputePlanetaryHours(at(55, 45, 37, 37, 21, 6, 2025)).front();
  EXPECT_EQ(june.weekday, 6);
  EXPECT_NEAR(june.starts[0].moment.hour * 60 + june.starts[0].moment.minute, 50, 12);
  EXPECT_NEAR(june.starts[12].moment.hour * 60 + june.starts[12].moment.minute, 18 * 60 + 15, 12);
  EXPECT_GT(minutesBetween(june.starts[0], june.starts[1]), 80);
  EXPECT_LT(minutesBetween(june.starts[12], june.starts[13]), 40);
  for (int k = 1; k < 24; ++k)
    EXPECT_GT(minutesBetween(june.starts[k - 1], june.starts[k]), 0) << k;
}

// The table gives the hour of a moment that the chart gives it, the library's: the last
// start the table shows before the moment (from the date before, whose night hours run past
// midnight) is the hour from the library's sunrises and sunsets; at Murmansk on 21.06.1990
// the Sun does not set, the date has no hours and the moment none.
TEST(PlanetaryHoursTable, TheHourOfAMomentIsTheLibrarys) {
  const struct {
    const char* what;
    EarthPlace place;
    int day, month, year, hour, minute;  // universal time
  } cases[] = {
      {"Москва, day", {55, 45, 37, 37}, 15, 3, 2024, 9, 0},
      {"Москва, before sunrise", {55, 45, 37, 37}, 16, 3, 2024, 0, 0},
      {"Москва, evening", {55, 45, 37, 37}, 21, 6, 2025, 20, 10},
      {"Салехард, white night", {66, 32, 66, 36}, 10, 6, 2026, 19, 0},
      {"Мурманск, equinox", {68, 58, 33, 5}, 20, 3, 2025, 14, 0},
      {"Мурманск, last night before polar day", {68, 58, 33, 5}, 24, 5, 2025, 21, 50},
      {"Мурманск, polar day", {68, 58, 33, 5}, 21, 6, 1990, 12, 0},
      {"Мурманск, polar night", {68, 58, 33, 5}, 21, 12, 2025, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double jd = testsupport::JulianDayUt(c.day, c.month, c.year, c.hour + c.minute / 60.0);
    bool edge = false;
    const int want = testsupport::LibraryPlanetaryHour(jd, c.place.latitude(), c.place.longitude(), &edge);
    ASSERT_FALSE(edge);
    PlanetaryHoursRequest r = at(c.place.latDeg, c.place.latMin, c.place.lonDeg, c.place.lonMin, c.day - 1, c.month,
                                 c.year, 2);
    int got = 0;
    for (const PlanetaryDay& d : ComputePlanetaryHours(r))
      for (int k = 1; k <= 24; ++k) {
        const HourStart& s = d.starts[k - 1];
        const CivilDateTime& m = s.moment;
        if (s.known && testsupport::JulianDayUt(m.day, m.month, m.year, m.hour + m.minute / 60.0 + m.second / 3600.0) <= jd)
          got = k;
        else if (!s.known && k == 1 && testsupport::JulianDayUt(d.day, d.month, d.year) <= jd)
          got = 0;  // a date without hours
      }
    EXPECT_EQ(got, want);
  }
}

// Minutes of the day of a start (universal time), counted from midnight of `day`.
int minuteOf(const HourStart& s, int day) {
  return (s.moment.day == day ? 0 : s.moment.day == day - 1 ? -1440
                                                            : 1440) +
         s.moment.hour * 60 + s.moment.minute;
}

// Beyond the polar circle the hours follow the Sun of each date. The sunrises and sunsets
// (the Sun's centre on the horizon, without refraction, as the table reckons them) were
// found with the ephemeris library by bisecting the Sun's altitude around its upper
// transit; the table's ascensions count four minutes to a degree of sidereal time, which
// leaves it up to two minutes from them on the longest days.
TEST(PlanetaryHoursTable, BeyondThePolarCircleEveryDateWithASunriseAndSunsetHasHours) {
  struct Case {
    const char* what;
    int latDeg, latMin, lonDeg, lonMin, day, month, year;
    SunPath path;
    int rise, set;  // minutes from midnight of the date, universal time (-1440: the day before)
  } const cases[] = {
      {"Мурманск, equinox", 68, 58, 33, 5, 20, 3, 2025, SunPath::RisesAndSets, 3 * 60 + 56, 15 * 60 + 56},
      {"Мурманск, three days before polar day", 68, 58, 33, 5, 20, 5, 2025, SunPath::RisesAndSets,
       -1440 + 23 * 60 + 0, 20 * 60 + 35},
      {"Мурманск, the last sunset before polar day", 68, 58, 33, 5, 24, 5, 2025, SunPath::RisesAndSets,
       -1440 + 22 * 60 + 23, 21 * 60 + 22},
      {"Мурманск, the first date of polar day", 68, 58, 33, 5, 25, 5, 2025, SunPath::NeverSets, 0, 0},
      {"Мурманск, midsummer", 68, 58, 33, 5, 21, 6, 2025, SunPath::NeverSets, 0, 0},
      {"Мурманск, eighteen minutes of day", 68, 58, 33, 5, 26, 11, 2025, SunPath::RisesAndSets, 9 * 60 + 25,
       9 * 60 + 44},
      {"Мурманск, the first date of polar night", 68, 58, 33, 5, 27, 11, 2025, SunPath::NeverRises, 0, 0},
      {"Мурманск, midwinter", 68, 58, 33, 5, 21, 12, 2025, SunPath::NeverRises, 0, 0},
      {"Мурманск, the first sunrise after polar night", 68, 58, 33, 5, 16, 1, 2026, SunPath::RisesAndSets,
       9 * 60 + 30, 10 * 60 + 25},
      {"Норильск, equinox", 69, 21, 88, 12, 20, 3, 2025, SunPath::RisesAndSets, 16, 12 * 60 + 15},
      {"Норильск, May", 69, 21, 88, 12, 18, 5, 2025, SunPath::RisesAndSets, -1440 + 19 * 60 + 23,
       16 * 60 + 51},
      {"Норильск, polar night", 69, 21, 88, 12, 16, 1, 2026, SunPath::NeverRises, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanetaryDay d =
        ComputePlanetaryHours(at(c.latDeg, c.latMin, c.lonDeg, c.lonMin, c.day, c.month, c.year)).front();
    EXPECT_EQ(d.path, c.path);
    if (c.path != SunPath::RisesAndSets) {
      for (const HourStart& s : d.starts) EXPECT_FALSE(s.known);
      continue;
    }
    EXPECT_NEAR(minuteOf(d.starts[0], c.day), c.rise, 2);
    EXPECT_NEAR(minuteOf(d.starts[12], c.day), c.set, 2);
    for (int k = 1; k < 12; ++k) EXPECT_TRUE(d.starts[k].known) << k;
  }
  // The night after the last sunset before polar night has no sunrise to end at; the night
  // before polar day ends at the sunrise of its first date.
  const PlanetaryDay lastBeforeNight = ComputePlanetaryHours(at(68, 58, 33, 5, 26, 11, 2025)).front();
  EXPECT_FALSE(lastBeforeNight.starts[12].known);
  const PlanetaryDay lastBeforeDay = ComputePlanetaryHours(at(68, 58, 33, 5, 24, 5, 2025)).front();
  EXPECT_TRUE(lastBeforeDay.starts[23].known);
  EXPECT_NEAR(minuteOf(lastBeforeDay.starts[23], 24), 22 * 60 + 3, 2);  // 11/12 of 21:22..22:07

  // Over a whole year the Sun rises and sets at Мурманск on 261 dates and at Норильск on
  // 252 (the ephemeris library's count, with the same reckoning of the day).
  struct Year {
    int latDeg, latMin, lonDeg, lonMin, dates;
  } const years[] = {{68, 58, 33, 5, 261}, {69, 21, 88, 12, 252}};
  for (const Year& y : years) {
    int withHours = 0;
    for (int day = 1; day <= 365; ++day) {
      PlanetaryHoursRequest r = at(y.latDeg, y.latMin, y.lonDeg, y.lonMin, day, 1, 2025);
      withHours += ComputePlanetaryHours(r).front().path == SunPath::RisesAndSets;
    }
    EXPECT_EQ(withHours, y.dates) << y.latDeg;
  }
}

TEST(PlanetaryHoursTable, PolarDatesAreNamed) {
  PlanetaryHoursRequest r = at(68, 58, 33, 5, 25, 11, 2025, 4);
  const std::vector<PlanetaryDay> days = ComputePlanetaryHours(r);
  EXPECT_EQ(Utf8FromCp1251(PolarDaysText(days, Ru("Мурманск  "))).utf8(),
            "С 27.11.2025 по 28.11.2025 в месте «Мурманск» полярная ночь: Солнце не восходит, и "
            "планетарные часы этих дней не определяются.");
  r = at(68, 58, 33, 5, 21, 6, 2025, 1);
  EXPECT_EQ(Utf8FromCp1251(PolarDaysText(ComputePlanetaryHours(r), Ru("Мурманск"))).utf8(),
            "21.06.2025 в месте «Мурманск» полярный день: Солнце не заходит, и планетарные часы "
            "этого дня не определяются.");
  EXPECT_EQ(PolarDaysText(ComputePlanetaryHours(at(55, 45, 37, 37, 21, 6, 2025, 7)), "x"), "");
}

class PlanetaryHoursPageTest : public ::testing::Test {
 protected:
  PlanetaryHoursPageTest() {
    ProgramFolder::setRoot(dir_.path().toStdString());
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TR" / "RU-Moscow.tr",
                  ProgramFolder::root() / "TR" / "RU-Moscow.tr");
  }
  static std::string page(const PlanetaryHoursRequest& r) {
    return Utf8FromCp1251(PlanetaryHoursPage(r, ComputePlanetaryHours(r))).utf8();
  }
  QTemporaryDir dir_;
};

TEST_F(PlanetaryHoursPageTest, TimeLabelAndRegionOffset) {
  PlanetaryHoursRequest r = at(55, 45, 37, 37, 21, 6, 2025);
  const PlanetaryDay universal = ComputePlanetaryHours(r).front();
  EXPECT_NE(page(r).find("Время по Гринвичу"), std::string::npos);
  r.universal = false;  // local time, but no region chosen
  EXPECT_NE(page(r).find("Время по Гринвичу"), std::string::npos);
  EXPECT_EQ(ComputePlanetaryHours(r).front().starts[5].moment.hour, universal.starts[5].moment.hour);
  r.region = "RU-Moscow";
  EXPECT_NE(page(r).find("Время местное: RU-Moscow"), std::string::npos);
  const PlanetaryDay local = ComputePlanetaryHours(r).front();
  for (int k = 0; k < 24; ++k)
    EXPECT_EQ(minutesBetween(universal.starts[k], local.starts[k]), 180) << k;
  // A region whose file is missing or damaged gives no offset: the hours stay in universal
  // time and are labelled so, never as local.
  const fs::path file = ProgramFolder::root() / "TR" / "RU-Moscow.tr";
  const std::string shipped = ReadFileBytes(file).value();
  for (const char* damage : {"missing", "random bytes"}) {
    if (std::string(damage) == "missing") {
      fs::remove(file);
    } else {
      std::string bytes = shipped;
      for (size_t i = 50; i < bytes.size(); i += 89) bytes[i] = '\x02';
      ASSERT_TRUE(WriteFileAtomic(file, bytes));
    }
    EXPECT_NE(page(r).find("Время по Гринвичу"), std::string::npos) << damage;
    EXPECT_EQ(page(r).find("местное"), std::string::npos) << damage;
    EXPECT_EQ(minutesBetween(universal.starts[5], ComputePlanetaryHours(r).front().starts[5]), 0) << damage;
  }
  ASSERT_TRUE(WriteFileAtomic(file, shipped));
}

TEST_F(PlanetaryHoursPageTest, CellsHeaderAndCoordinates) {
  PlanetaryHoursRequest r = at(-34, -36, -58, -22, 6, 4, 2025, 2);  // Buenos Aires, a Sunday
  r.placeName = Ru("Буэнос-Айрес <юг>  ");
  const std::string html = page(r);
  EXPECT_EQ(html.rfind("<html><head><title>Таблица планетарных часов - 6.04.2025 - 2 дн.</title>", 0), 0u);
  EXPECT_NE(html.find("<td height=44 width=118 bgcolor=#fdeacf><b>06.04.2025"), std::string::npos);
  EXPECT_NE(html.find("Вс - <img src=image/sun.gif></td>"), std::string::npos);
  EXPECT_NE(html.find("Пн - <img src=image/lun.gif></td>"), std::string::npos);
  EXPECT_NE(html.find("colspan=3>"), std::string::npos);
  EXPECT_NE(html.find("<img src=image/sunf.gif></td></td><td><font face=verdana style=\"font-size:11px\">&nbsp;&nbsp;"),
            std::string::npos);
  // Night hours after midnight carry their date in small type.
  EXPECT_NE(html.find(", <font style=\"font-size:9px\" face=tahoma>07.04</font>"), std::string::npos);
  EXPECT_NE(html.find("координаты: &nbsp;34°36'ю - 58°22'з &nbsp;Буэнос-Айрес &lt;юг&gt;."),
            std::string::npos);
  EXPECT_TRUE(html.ends_with("программы Velmora.</td></tr></table></div></body></html>\r\n"));
}

TEST_F(PlanetaryHoursPageTest, BeyondThePolarCircleTheCellsHaveNoTimes) {
  const std::string html = page(at(69, 0, 33, 5, 21, 12, 2025));
  EXPECT_NE(html.find("&nbsp;&nbsp;--:--:--"), std::string::npos);
  EXPECT_EQ(html.find(":00:"), std::string::npos);
}

void ensureApplication() {
  static int argc = 1;
  static char name[] = "planetaryhours_test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);  // lives to the end of the tests
}

// Keeps the messages a window shows.
struct RecordedMessages : MessagePresenter {
  RecordedMessages() { SetMessagePresenter(this); }
  ~RecordedMessages() override { SetMessagePresenter(nullptr); }
  void inform(QWidget*, const QString& text) override { shown.push_back(text.toStdString()); }
  std::vector<std::string> shown;
};

TEST_F(PlanetaryHoursPageTest, WindowOpensOnTheWeekAndWritesThePage) {
  ensureApplication();
  RecordedMessages messages;
  struct RecordingShell : PlanetaryHoursShell {
    void openHelp(const Utf8Text&) override {}
    void openRegions(const std::string&) override {}
    void openPage(const fs::path& p) override { opened = p; }
    std::array<int, 3> today() const override { return {14, 12, 2026}; }
    const ActualFile& actualFile() override { return settings.actualFile(); }
    fs::path opened;
    ChartSettingsValues settings;  // as the shell holds them
  } shell;
  fs::path& opened = shell.opened;
  PlanetaryHoursWindow w(shell);
  PlanetaryHoursOpening o;
  o.day = 29, o.month = 12, o.year = 2025;
  o.years = {2025, 2026, 2027};
  o.regions = {"", "RU-Moscow"};
  o.selectedRegionIndex = 1;
  w.open(o);
  EXPECT_EQ(w.lastDayLabel()->text().toStdString(), "04.01.2026");
  EXPECT_EQ(w.calendar()->locale().language(), QLocale::Russian);  // the day names in Russian
  // Choosing a month keeps a day up to 28 and sets seven days.
  w.daysBox()->setValue(3);
  w.chooseMonth(1);
  EXPECT_EQ(w.calendar()->selectedDate(), QDate(2025, 2, 1));
  EXPECT_EQ(w.daysBox()->value(), 7);
  w.calendar()->setSelectedDate(QDate(2025, 2, 17));
  w.chooseMonth(2);
  EXPECT_EQ(w.calendar()->selectedDate(), QDate(2025, 3, 17));
  const PlanetaryHoursRequest r = w.request();
  EXPECT_EQ(r.day, 17);
  EXPECT_EQ(r.month, 3);
  EXPECT_EQ(r.region, "RU-Moscow");
  // Without a readable Actual nothing is written, and the message says whether the file
  // is missing or stands there unreadable (a folder in its place).
  const std::pair<bool, const char*> spoilt[] = {
      {false, "Файл Actual с координатами места не найден. Задайте место в меню «Актуал – Координаты»."},
      {true,
       "Файл Actual с координатами места не удается прочитать. Задайте место в меню "
       "«Актуал – Координаты»."}};
  for (const auto& [folder, message] : spoilt) {
    SCOPED_TRACE(message);
    if (folder) fs::create_directory(ProgramFolder::path("Actual"));
    messages.shown.clear();
    EXPECT_FALSE(w.apply());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messages.shown, std::vector<std::string>{message});
  }
  fs::remove(ProgramFolder::path("Actual"));
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "Actual", ProgramFolder::path("Actual"));
  EXPECT_TRUE(w.apply());
  EXPECT_EQ(opened, ProgramFolder::path("hours.htm"));
  // Beyond the polar circle the Sun rises and sets in March: the table is made, and nothing
  // is said.
  opened.clear();
  ASSERT_TRUE(WriteLines(ProgramFolder::path("Actual"),
                         {Ru("Мурманск"), "68", "58", "33", "5", Ru("Мурманск"), "RU-Moscow"}));
  messages.shown.clear();
  EXPECT_TRUE(w.apply());
  EXPECT_EQ(opened, ProgramFolder::path("hours.htm"));
  EXPECT_TRUE(messages.shown.empty());
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "Actual", ProgramFolder::path("Actual"),
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(w.apply());
  const auto written = ReadFileBytes(opened);
  ASSERT_TRUE(written);
  EXPECT_NE(Utf8FromCp1251(*written).utf8().find("17.03.2025"), std::string::npos);
  // In a week of polar night the window names the dates and writes nothing; a week that
  // reaches into it is made, its polar dates named and left without hours.
  ASSERT_TRUE(WriteLines(ProgramFolder::path("Actual"),
                         {Ru("Мурманск"), "68", "58", "33", "5", Ru("Мурманск"), "RU-Moscow"}));
  opened.clear();
  w.chooseMonth(11);
  w.calendar()->setSelectedDate(QDate(2025, 12, 15));
  EXPECT_FALSE(w.apply());
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.back(),
            "С 15.12.2025 по 21.12.2025 в месте «Мурманск» полярная ночь: Солнце не восходит, и "
            "планетарные часы этих дней не определяются. Таблица не составлена.");
  w.chooseMonth(10);
  w.calendar()->setSelectedDate(QDate(2025, 11, 24));
  EXPECT_TRUE(w.apply());
  EXPECT_EQ(opened, ProgramFolder::path("hours.htm"));
  EXPECT_EQ(messages.shown.back(),
            "С 27.11.2025 по 30.11.2025 в месте «Мурманск» полярная ночь: Солнце не восходит, и "
            "планетарные часы этих дней не определяются. Остальные дни показаны в таблице.");
  // The chosen region's file damaged: the user is told, and the table is made in universal
  // time with its radio button turned to GMT.
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "Actual", ProgramFolder::path("Actual"),
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(WriteLines(ProgramFolder::path("TR\\RU-Moscow.tr"), {"20250824195523tzdata", "0001\x01"}));
  w.chooseMonth(2);
  messages.shown.clear();
  opened.clear();
  EXPECT_TRUE(w.apply());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "Файл таблицы часовой зоны TR\\RU-Moscow.tr поврежден (строка 2).\nМестное время по нему не "
            "определить: таблица составлена по Гринвичу.");
  EXPECT_TRUE(w.request().universal);
  const auto gmtPage = ReadFileBytes(opened);
  ASSERT_TRUE(gmtPage);
  EXPECT_NE(Utf8FromCp1251(*gmtPage).utf8().find("Время по Гринвичу"), std::string::npos);
}

}  // namespace
}  // namespace vm::horary
