// Planetary hours: the Chaldean rulers, sunrise and sunset, the day and night hours, local
// time through a region, and the page hours.htm with its cells, labels and coordinates.
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "horary/planetaryhours.h"
#include "horary/planetaryhourswindow.h"
#include "chartdata/ui/messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include <filesystem>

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
  const Case cases[] = {{0, 1, HourPlanet::Sun},     {0, 2, HourPlanet::Venus},
                        {0, 3, HourPlanet::Mercury}, {0, 4, HourPlanet::Moon},
                        {0, 5, HourPlanet::Saturn},  {0, 24, HourPlanet::Mercury},
                        {1, 1, HourPlanet::Moon},    {6, 1, HourPlanet::Saturn},
                        {6, 2, HourPlanet::Jupiter}, {3, 13, HourPlanet::Sun}};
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
  r.placeName = ru("Москва");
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

class PlanetaryHoursPageTest : public ::testing::Test {
 protected:
  PlanetaryHoursPageTest() {
    ProgramFolder::setRoot(dir_.path().toStdString());
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TR" / "RU-Moscow.tr",
                  ProgramFolder::root() / "TR" / "RU-Moscow.tr");
  }
  static std::string page(const PlanetaryHoursRequest& r) {
    return cp1251ToUtf8(PlanetaryHoursPage(r, ComputePlanetaryHours(r)));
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
}

TEST_F(PlanetaryHoursPageTest, CellsHeaderAndCoordinates) {
  PlanetaryHoursRequest r = at(-34, -36, -58, -22, 6, 4, 2025, 2);  // Buenos Aires, a Sunday
  r.placeName = ru("Буэнос-Айрес <юг>  ");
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
  RecordedMessages() { setMessagePresenter(this); }
  ~RecordedMessages() override { setMessagePresenter(nullptr); }
  void inform(QWidget*, const QString& text) override { shown.push_back(text.toStdString()); }
  std::vector<std::string> shown;
};

TEST_F(PlanetaryHoursPageTest, WindowOpensOnTheWeekAndWritesThePage) {
  ensureApplication();
  RecordedMessages messages;
  fs::path opened;
  PlanetaryHoursLinks links;
  links.openPage = [&](const fs::path& p) { opened = p; };
  links.today = [] { return std::array<int, 3>{14, 12, 2026}; };
  PlanetaryHoursWindow w(links);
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
      {true, "Файл Actual с координатами места не удается прочитать. Задайте место в меню "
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
  // Beyond the polar circle the window says so and writes nothing.
  opened.clear();
  ASSERT_TRUE(writeLines(ProgramFolder::path("Actual"),
                         {ru("Мурманск"), "68", "58", "33", "5", ru("Мурманск"), "RU-Moscow"}));
  EXPECT_FALSE(w.apply());
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(messages.shown.back().find("планетарные часы не определяются"), std::string::npos);
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "Actual", ProgramFolder::path("Actual"),
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(w.apply());
  const auto written = readFileBytes(opened);
  ASSERT_TRUE(written);
  EXPECT_NE(cp1251ToUtf8(*written).find("17.03.2025"), std::string::npos);
}

}  // namespace
}  // namespace vm::horary
