#include "app/chartopencommands.h"
#include "app/programstate.h"
#include "chart/clock.h"
#include "app/modestate.h"
#include "app/chartpicture.h"
#include "chart/livechart.h"
#include "chart/settingsvalues.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Seconds since 1970 of a civil moment read as universal time.
std::time_t secondsOf(int day, int month, int year, int hour, int minute, int second) {
  std::tm t{};
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}
std::time_t secondsOf(const CivilDateTime& c) {
  return secondsOf(c.day, c.month, c.year, c.hour, c.minute, c.second);
}

// Whole seconds of the precise system clock, the one the program reads. std::time may run on
// a coarse clock that is still in the previous second when the precise one has moved on.
std::time_t preciseNow() {
  return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

// The computer's time zone set for one test and put back afterwards.
class ComputerTimeZone {
 public:
  explicit ComputerTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ComputerTimeZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The shipped Actual (Moscow, three hours ahead of universal time) and the real clock.
class PresentMomentTest : public testsupport::CommandTest {
 protected:
  PresentMomentTest() {
    const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(shipped / "TR" / "RU-Moscow.tr", ProgramFolder::root() / "TR" / "RU-Moscow.tr");
    fs::copy_file(shipped / "Actual", ProgramFolder::root() / "Actual");
    EXPECT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "7"}));
    EXPECT_TRUE(WriteLines(AtlasPath(), {ReadActual().value().atlasLine}));
    services.clock = &system;
  }
  SystemClock system;
};

constexpr const char* kZones[] = {"UTC", "Asia/Tokyo", "America/New_York"};

TEST_F(PresentMomentTest, LiveMoscowChartIsRightInAnyComputerTimeZone) {
  for (const char* zone : kZones) {
    SCOPED_TRACE(zone);
    ComputerTimeZone tz(zone);
    const std::time_t before = preciseNow();
    LiveChartInput in;
    in.universal = system.universalNow();
    in.chartPosition = 1;
    SetUpLiveChart(ProgramChartContext(), SharedLiveChart(), in, ChartSettingsValues{}.liveChartFiles());
    const std::time_t after = preciseNow();
    const ChartData& c = SharedCurrentChart();
    const std::time_t universal = secondsOf(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
    EXPECT_GE(universal, before);
    EXPECT_LE(universal, after);
    EXPECT_EQ(secondsOf(SharedLiveChart().localChartTime) - universal, 3 * 3600);
    EXPECT_EQ(c.offsetSeconds, 3 * 3600);
  }
}

// Random bytes in the region's file: the live chart's header, as the main window gathers it
// for the wheel, says the local time is unknown instead of showing universal time as local.
TEST_F(PresentMomentTest, ADamagedRegionLeavesTheLiveHeadersLocalTimeUnknown) {
  ModeState state;
  state.chart.kind = ChartKind::Live;
  ASSERT_EQ(state.chart.displayedChartKind(), ChartKind::Live);
  // One owner of the values over both steps: the region's file, changed, is read again.
  ChartSettingsValues values;
  for (bool damaged : {false, true}) {
    if (damaged) {
      const fs::path file = ProgramFolder::root() / "TR" / "RU-Moscow.tr";
      std::string bytes = ReadFileBytes(file).value();
      for (size_t i = 30; i < bytes.size(); i += 71) bytes[i] = static_cast<char>(0x01 + i % 7);
      ASSERT_TRUE(WriteFileAtomic(file, bytes));
    }
    LiveChartInput in;
    in.universal = {14, 12, 2026, 19, 27, 32};
    in.chartPosition = 1;
    SetUpLiveChart(ProgramChartContext(), SharedLiveChart(), in, values.liveChartFiles());
    const WheelInputs wheel = GatherWheelInputs(state, {});
    EXPECT_EQ(wheel.chart.localTimeUnknown, damaged);
    EXPECT_EQ(SharedLiveChart().localChartTime.hour, damaged ? 19 : 22);
  }
}

TEST_F(PresentMomentTest, NewHoraryChartTakesMoscowTimeInAnyComputerTimeZone) {
  for (const char* zone : kZones) {
    SCOPED_TRACE(zone);
    ComputerTimeZone tz(zone);
    chartData.birthData.clear();
    const std::time_t before = preciseNow();
    run([](CommandContext& x) { NewChartOfKind(x, NewChartCommand::Horary); });
    const std::time_t after = preciseNow();
    ASSERT_EQ(chartData.birthData.size(), 1u);
    ASSERT_TRUE(chartData.birthData[0].moment.has_value());
    const CivilDateTime& m = *chartData.birthData[0].moment;
    const std::time_t local = secondsOf(m.day, m.month, m.year, m.hour, m.minute, m.second);
    EXPECT_GE(local - 3 * 3600, before);
    EXPECT_LE(local - 3 * 3600, after);
  }
}

}  // namespace
}  // namespace vm
