// The settings readers: the per-kind settings (orbs and display), the aspect colours, the
// chart design, the house systems, the horary, search, orb and strength settings, the
// selection's settings, the earth picture, the page setup, the speech settings, the
// long-term, month and election options, the main window's files and the exchange files of
// the web services, each given the same damaged bytes.
#include "app/mainsettings.h"
#include "core/optionfiles.h"
#include "app/windowcommands.h"
#include "chart/archiveselection.h"
#include "chart/chartopening.h"
#include "chart/housesystemfile.h"
#include "chart/chartresults.h"
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "chartdata/atlas.h"
#include "chartdata/placelookup.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeupdate.h"
#include "chartdata/timezoneweb.h"
#include "core/programfolder.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/month/monthoptions.h"
#include "horary/horarysettingsfiles.h"
#include "interp/speechsettings.h"
#include "tools/fuzz/fuzzdriver.h"
#include "wheel/earthpicture.h"
#include "drawing/pagesettings.h"

#include <filesystem>

namespace {

using namespace vm;
namespace fs = std::filesystem;

// The files every input goes into, read by the readers below.
const char* const kFiles[] = {"XA", "XR", "XH", "ZR", "Design", "Z", "ZH", "HORSET",
                              "FINDSET", "PAGE", "SPEECH", "CONT-L", "CONT-M", "ELECT", "WINDOW", "CHECK",
                              "ANI", "Signature", "update.pro", "update.inf", "TZWEB", "PLACEWEB", "HOUSES-S", "STRENGTH",
                              "XD", "ZEM.TXT"};

// A settings loader refuses a file it cannot read by throwing SettingsFileError, which the
// shell reports: that is the reader working, not a fault. Anything else escapes.
template <class Read>
void refusedOrRead(Read read) {
  try {
    read();
  } catch (const SettingsFileError&) {
  }
}

fuzz::Target makeTarget() {
  fuzz::Target t{"settings", {}, {}};
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  for (const char* file : {"XA", "XR", "XH", "Design", "HORSET", "FINDSET", "PAGE", "SPEECH", "ZR", "Z", "ZH",
                           "STRENGTH"})
    if (auto bytes = ReadFileBytes(data / file)) t.seeds.push_back(*bytes);
  t.seeds.push_back(JoinLines({"600 ", "-1", "16777215", "2147483647", "x", ""}));
  t.run = [](std::string_view input) {
    for (const char* file : kFiles) fuzz::PutFile(file, input);
    const Lines lines = SplitLines(input);
    // The kinds' settings, the aspect colours and the design as the shell's settings values
    // read them for the chart store.
    ChartStore store;
    ChartSettingsValues values;
    for (ChartKind kind : {ChartKind::Live, ChartKind::Natal, ChartKind::Horary, ChartKind::SearchHorary}) {
      const ChartKindMode mode = ModeOfKind(kind);
      refusedOrRead([&] { values.readKindSettings(mode, store.settings); });
    }
    refusedOrRead([&] { store.settings.colours = values.aspectColours(); });
    refusedOrRead([&] { store.settings.design = values.design(); });
    // The house systems as every chart, window and search reads them, damaged files mended
    // from reserve copies that may be damaged too (every other input).
    if (input.size() % 2) {
      fuzz::PutFile("Reserve/Z", input);
      fuzz::PutFile("Reserve/ZH", input);
    } else {
      fuzz::PutFile("Reserve/Z", "1\r\n7\r\n");
      fuzz::PutFile("Reserve/ZH", "3\r\n7\r\n");
    }
    (void)ReadHouseSystemFile("Z");
    for (const char* file : {"Z", "ZH"}) fuzz::PutFile(file, input);
    (void)HoraryOrbsFrom(lines, ReadHouseSystemFile("ZH"));
    for (const char* file : {"Z", "ZH"}) fuzz::PutFile(file, input);
    (void)ChartSettingsValues{}.houseSystems("Z");
    (void)TakeSettingsNotices();
    refusedOrRead([&] { (void)horary::ReadHorarySettings(lines); });
    refusedOrRead([&] { (void)horary::ReadSearchSettings(lines); });
    refusedOrRead([&] { (void)horary::ReadHoraryOrbSettings(lines, ReadHouseSystemFile("ZH")); });
    refusedOrRead([&] { (void)horary::ReadStrengthSettings(lines); });
    Lines xd = lines;
    (void)horary::WithNodeLine(xd, 1);
    try {
      (void)SelectionSettingsFrom(lines, ReadHouseSystemFile("Z"));
    } catch (const SelectionError&) {
    }
    refusedOrRead([&] { (void)ReadEarthPicture(); });
    refusedOrRead([&] { (void)ReadPageLines(lines); });
    SpeechSettings speech;
    refusedOrRead([&] { (void)ReadSpeechSettings(ProgramFolder::path("SPEECH"), speech); });
    FolderOptionFiles folderOptions;
    refusedOrRead([&] { (void)ReadLongTermOptions(folderOptions); });
    refusedOrRead([&] { (void)ReadMonthOptions(lines); });
    refusedOrRead([&] { (void)ReadElectionOptions(lines); });
    refusedOrRead([&] { (void)ReadStoredMonthOptions(folderOptions); });
    refusedOrRead([&] { (void)ReadStoredElectionOptions(folderOptions); });
    refusedOrRead([&] { (void)ReadOrCreateMainWindowSettings(ProgramFolder::root(), 1920, 1080); });
    refusedOrRead([&] { (void)ReadSignature(); });
    refusedOrRead([&] { (void)ReadUpdateExchange(); });
    refusedOrRead([&] { (void)LastInstallStamp(ReadLastInstallLine()); });
    refusedOrRead([&] { (void)ReadTimeZoneWebSettings(); });
    refusedOrRead([&] { (void)ReadPlaceWebSettings(); });
    (void)TakeSettingsNotices();  // the repairs' notices, kept for a shell that shows them
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
