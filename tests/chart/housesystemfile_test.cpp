#include "tests/support/pasthousecode.h"
#include "chart/housesystemfile.h"
#include "chart/settingsloaders.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/chart/chartfolderfixture.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

using HouseFileTest = fixture::ChartFolderFixture;

// The reserve copies the damaged file is mended from (other values than the shipped ones,
// so that taking the copy shows).
const Lines kReserveZ = {"4", "8"};
const Lines kReserveZH = {"5", "9"};

// Every damage a house-system file meets: mended from its reserve copy where it has one, the
// standard system with one notice where it has none; a good file is read as it stands.
TEST_F(HouseFileTest, EveryDamageIsMendedFromTheReserveCopyOrGivesTheStandardSystemWithANotice) {
  struct Case {
    const char* name;
    const char* file;               // "Z" or "ZH"
    std::optional<Lines> lines;     // none: the file is missing
    HouseSystemChoice withReserve;  // read when the reserve copy stands
    bool damaged;                   // without a copy: the standard choice and a notice
  };
  using enum HouseSystem;
  const Case cases[] = {
      {"good Z", "Z", Lines{"2", "9"}, {Koch, Zariel}, false},
      {"good Z with the cosmogram", "Z", Lines{"0", "0"}, {NoHouses, NoHouses}, false},
      {"good ZH", "ZH", Lines{"6", "8"}, {EqualAsc, Morinus}, false},
      {"missing Z", "Z", std::nullopt, {Campanus, Morinus}, true},
      {"missing ZH", "ZH", std::nullopt, {Porphyry, Zariel}, true},
      {"empty Z", "Z", Lines{}, {Campanus, Morinus}, true},
      {"Z of one line", "Z", Lines{"2"}, {Koch, Morinus}, true},
      {"ZH of one line", "ZH", Lines{"2"}, {Koch, Zariel}, true},
      {"Z line 1 no number", "Z", Lines{"x", "9"}, {Campanus, Zariel}, true},
      {"Z line 1 the least int", "Z", Lines{"-2147483648", "9"}, {Campanus, Zariel}, true},
      {"Z line 1 beyond the systems", "Z", Lines{kPastTheCatalogue, "9"}, {Campanus, Zariel}, true},
      {"Z line 2 the least int", "Z", Lines{"3", "-2147483648"}, {Regiomontanus, Morinus}, true},
      {"ZH line 1 the least int", "ZH", Lines{"-2147483648", "8"}, {Porphyry, Morinus}, true},
      {"ZH line 1 the cosmogram", "ZH", Lines{"0", "8"}, {Porphyry, Morinus}, true},
      {"ZH line 2 below the polar systems", "ZH", Lines{"2", "6"}, {Koch, Zariel}, true},
      {"ZH line 2 the least int", "ZH", Lines{"2", "-2147483648"}, {Koch, Zariel}, true},
  };
  for (const Case& c : cases) {
    for (const bool reserve : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (reserve ? " with its reserve copy" : " without a reserve copy"));
      const std::string file = c.file;
      fs::remove_all(folder());
      fs::create_directories(folder() / "Reserve");
      if (reserve) {
        ASSERT_TRUE(WriteLines(ProgramFolder::path("RESERVE\\" + file), file == "Z" ? kReserveZ : kReserveZH));
      }
      if (c.lines) {
        ASSERT_TRUE(WriteLines(ProgramFolder::path(file), *c.lines));
      }
      (void)TakeSettingsNotices();

      const HouseSystemChoice read = ReadHouseSystemFile(file);
      const HouseSystemChoice expected = reserve || !c.damaged ? c.withReserve : StandardHouseSystems(file);
      EXPECT_EQ(read.system, expected.system);
      EXPECT_EQ(read.polarSystem, expected.polarSystem);
      const std::vector<Utf8Text> notices = TakeSettingsNotices();
      EXPECT_EQ(notices.size(), c.damaged ? 1u : 0u);
      if (c.damaged) {
        ASSERT_FALSE(notices.empty());
        EXPECT_NE(notices[0].utf8().find("«" + file + "»"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].utf8().find(reserve ? "резервной копии" : "Дома строятся по системе"), std::string::npos)
            << notices[0];
      }
      // Read again (every chart of the live clock does): the same choice, no second notice.
      const HouseSystemChoice again = ReadHouseSystemFile(file);
      EXPECT_EQ(again.system, expected.system);
      EXPECT_EQ(again.polarSystem, expected.polarSystem);
      EXPECT_TRUE(TakeSettingsNotices().empty());
    }
  }
}

// The lines written are the codes the files store, and every choice reads back as written.
TEST_F(HouseFileTest, WrittenLinesAreTheCodesAndReadBack) {
  EXPECT_EQ(HouseSystemFileLines({HouseSystem::Koch, HouseSystem::Zariel}), (Lines{"2", "9"}));
  EXPECT_EQ(HouseSystemFileLines({HouseSystem::NoHouses, HouseSystem::EqualMc}), (Lines{"0", "7"}));
  EXPECT_EQ(HouseSystemFileLines({HouseSystem::Porphyry, HouseSystem::Morinus}), (Lines{"5", "8"}));
  for (const HouseSystemRow& row : kHouseSystems)
    for (const HouseSystem polar : {HouseSystem::EqualMc, HouseSystem::Morinus, HouseSystem::Zariel}) {
      SCOPED_TRACE(testing::Message() << row.system << " / " << polar);
      ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), HouseSystemFileLines({row.system, polar})));
      (void)TakeSettingsNotices();
      const HouseSystemChoice read = ReadHouseSystemFile("Z");
      EXPECT_EQ(read.system, row.system);
      EXPECT_EQ(read.polarSystem, polar);
      EXPECT_TRUE(TakeSettingsNotices().empty());
    }
}

// The shipped files: Placidus and М-Дома for ordinary charts, Regiomontanus and М-Дома for
// horary charts, which is also the standard choice when a file and its copy are lost.
TEST_F(HouseFileTest, TheStandardChoiceIsTheShippedOne) {
  for (const char* file : {"Z", "ZH"}) {
    SCOPED_TRACE(file);
    const std::optional<Lines> shipped = ReadLines(shippedData() / file);
    ASSERT_TRUE(shipped.has_value());
    ASSERT_EQ(shipped->size(), 2u);
    EXPECT_EQ(std::stoi((*shipped)[0]), HouseSystemCode(StandardHouseSystems(file).system));
    EXPECT_EQ(std::stoi((*shipped)[1]), HouseSystemCode(StandardHouseSystems(file).polarSystem));
  }
  EXPECT_EQ(StandardHouseSystems("Z").system, HouseSystem::Placidus);
  EXPECT_EQ(StandardHouseSystems("ZH").system, HouseSystem::Regiomontanus);
}

}  // namespace
}  // namespace vm
