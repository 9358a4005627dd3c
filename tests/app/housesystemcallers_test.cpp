// Every caller of the house-system files reads them the same way: a good file as it stands, a
// damaged or missing one mended from its reserve copy, and without a copy the standard
// system with a notice; no caller draws a cosmogram, refuses, or takes a number beyond the
// systems for a damaged file.
#include "app/housecommands.h"
#include "tests/support/modetext.h"
#include "app/appservices.h"
#include "app/windowcommands.h"
#include "chart/archiveselection.h"
#include "chart/chartopening.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/housesystemfile.h"
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

using HouseSystemCallersTest = testsupport::CommandTest;

// What a caller took from the file: the system and the polar system, each where the caller
// shows it.
struct Taken {
  std::optional<HouseSystem> system, polarSystem;
};

// The system a line of Z or ZH stores by its code.
HouseSystem systemOfLine(const std::string& line) { return HouseSystemOfCode(std::stoi(line)).value(); }

TEST_F(HouseSystemCallersTest, EveryCallerTakesTheSameChoiceForEveryDamage) {
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  // A chart at a latitude below the polar line (the system) and one above it (the polar system).
  auto prepared = [this](const char* mode, bool polar, bool isReturn) {
    ChartStore store;
    ChartResults results;
    ChartData chart;
    chart.moment = {15, 6, 1990, 12, 0, 0};
    chart.coordinates = polar ? EarthPlace{70, 0, 30, 0} : EarthPlace{50, 0, 30, 0};
    chart.recordKind = mode == std::string("XH") ? RecordKind::Horary : RecordKind::Man;
    ChartOpenInput in;
    ChartSettingsValues values;  // a fresh start: the files read as they stand
    in.houses = values.houseSystemFiles();
    in.mode.kind = KindOfModeText(mode);
    in.mode.returnKindLabel = Ru("соляр");
    const ChartContext ctx{store, results, chart};
    (void)(isReturn ? PrepareReturnChart(ctx, in) : PrepareRadixChart(ctx, in));
    return store.houseSystemInUse;
  };
  struct Caller {
    const char* name;
    const char* file;
    std::function<Taken()> take;
  };
  const Caller callers[] = {
      {"the radix chart", "Z", [&] { return Taken{prepared("XR", false, false), prepared("XR", true, false)}; }},
      {"the horary chart", "ZH", [&] { return Taken{prepared("XH", false, false), prepared("XH", true, false)}; }},
      {"the solar return", "Z", [&] { return Taken{prepared("XS", false, true), prepared("XS", true, true)}; }},
      {"Аспекты › Орбисы… of a horary chart", "ZH",
       [&] {
         state.chart.kind = ChartKind::Horary;
         commandWindows.horaryOrbs.clear();
         (void)run(OpenOrbs);
         if (commandWindows.horaryOrbs.empty()) return Taken{};
         const HoraryOrbsValues& v = commandWindows.horaryOrbs.back();
         return Taken{v.houseSystem, v.polarHouseSystem};
       }},
      {"Дома › Заполярные keeps line 1", "Z",
       [&] {
         state.chart.kind = ChartKind::Natal;
         (void)run([](CommandContext& c) { SelectPolarHouseSystem(c, HouseSystem::Morinus); });
         const Lines written = ReadLines(file("Z")).value_or(Lines{});
         if (written.empty()) return Taken{};
         return Taken{HouseSystemOfCode(std::stoi(written[0])), std::nullopt};
       }},
      // What the forecast windows take: the shell's value.
      {"the forecasts' polar system", "Z",
       [] { return Taken{std::nullopt, SharedAppServices().settings.houseSystems("Z").polarSystem}; }},
      {"the archive selection", "Z",
       [] {
         try {
           const SelectionSettings s = ReadSelectionSettings(ReadSettingsFileMended, SharedAppServices().settings.houseSystems("Z"));
           return Taken{s.houseSystem, s.polarHouseSystem};
         } catch (const SelectionError&) {
           return Taken{};
         }
       }},
  };
  struct Damage {
    const char* name;
    std::optional<Lines> lines;  // none: missing
    bool withReserve;
    bool good;
  };
  const Damage damages[] = {
      {"good", Lines{"2", "9"}, false, true},
      {"missing, with its reserve copy", std::nullopt, true, false},
      {"missing, no copy", std::nullopt, false, false},
      {"line 1 the least int, no copy", Lines{"-2147483648", "9"}, false, false},
      {"line 2 the least int, with its copy", Lines{"2", "-2147483648"}, true, false},
      {"line 1 no number, no copy", Lines{"x", "8"}, false, false},
      {"one line, no copy", Lines{"2"}, false, false},
  };
  const Lines reserveZ = {"4", "8"}, reserveZH = {"5", "8"};
  for (const Caller& caller : callers) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(caller.name) + ": " + d.name);
      const std::string name = caller.file;
      for (const char* f : {"Z", "ZH", "XR", "XH", "XS", "Design", "Reserve"}) fs::remove_all(file(f));
      fs::create_directories(file("Reserve"));
      for (const char* f : {"XR", "XH", "XS", "Design"}) fs::copy_file(data / f, file(f));
      ASSERT_TRUE(WriteLines(file("Z"), {"2", "9"}));
      ASSERT_TRUE(WriteLines(file("ZH"), {"2", "9"}));
      if (d.lines) {
        ASSERT_TRUE(WriteLines(file(name), *d.lines));
      } else {
        fs::remove(file(name));
      }
      const Lines& reserve = name == "Z" ? reserveZ : reserveZH;
      if (d.withReserve) {
        ASSERT_TRUE(WriteLines(file("Reserve\\" + name), reserve));
      }
      (void)TakeSettingsNotices();
      effects = testsupport::CommandEffects{};

      HouseSystemChoice expected = StandardHouseSystems(name);
      if (d.good) expected = {HouseSystem::Koch, HouseSystem::Zariel};
      else if (d.withReserve && d.lines) expected = {systemOfLine((*d.lines)[0]), systemOfLine(reserve[1])};
      else if (d.withReserve) expected = {systemOfLine(reserve[0]), systemOfLine(reserve[1])};
      const Taken taken = caller.take();
      if (caller.name != std::string("the forecasts' polar system")) {
        ASSERT_TRUE(taken.system.has_value());
        EXPECT_EQ(*taken.system, expected.system);
      }
      if (caller.name != std::string("Дома › Заполярные keeps line 1")) {
        ASSERT_TRUE(taken.polarSystem.has_value());
        EXPECT_EQ(*taken.polarSystem, expected.polarSystem);
      }
      // The user hears of every repair and of every standard choice, once.
      const bool told = !TakeSettingsNotices().empty() || !effects.windows.messages.empty();
      EXPECT_EQ(told, !d.good);
    }
  }
}

}  // namespace
}  // namespace vm
