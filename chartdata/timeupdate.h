#pragma once
// Updates of the time-region files and the atlas from a web resource: the exchange files
// of the program folder and the checks and merges of an installation, without a network.
//
//   update.pro      line 1 the web resource ("" by default: no updates), line 2 a code
//                   (see UpdateCode); further lines are kept as they stand
//   update.inf      the 14-digit universal time of the last installation, then the resource
//   web\update.web  one line per offered file: 14-digit publication time (universal), then
//                   the path on the resource, "timeregions/<region>.tr" or "cities.dat"
//   coninfo         emptied before each listing
//   WEB\TR\*.tr, WEB\cities.dat   the downloaded files, installed from there
//
// Downloaded files are read with the time-region and atlas rules and refused whole when
// one line does not read; nothing of the user's changes before every file has passed.
#include "core/textfile.h"
#include "core/utf8text.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The downloaded atlas, installed from there.
inline constexpr const char* kDownloadedAtlasFile = "WEB\\cities.dat";

// Codes of line 2 of update.pro. The sign of a request carries automatic updating.
namespace UpdateCode {
inline constexpr int IdleAutomatic = 1;  // idle, automatic updating on
inline constexpr int IdleManual = 0;     // idle, automatic updating off
inline constexpr int List = 2;           // request: list the new files
inline constexpr int Download = 7;       // request: download the listed files
inline constexpr int Answered = 3;       // answer: the listing is ready (above 2 in magnitude)
}  // namespace UpdateCode

// The code of a request or an answer with automatic updating on (positive) or off.
int SignedUpdateCode(int code, bool automatic);
// The idle code that follows an answer: 1 after 3, else 0.
int IdleCodeAfterAnswer(int answer);
// An answer stands in update.pro.
inline bool IsUpdateAnswer(int code) { return code > 2 || code < -2; }

struct UpdateExchange {
  std::string resource;  // line 1
  int code = 0;          // line 2 (0 when missing or not a number)
  Lines rest;            // lines 3 and after, kept
};
// A missing file reads as an empty resource with code 0.
UpdateExchange ReadUpdateExchange();
[[nodiscard]] bool WriteUpdateExchange(const std::string& resource, int code);
// Creates update.pro with its default content when it is missing: the default resource
// (none), "1", "$20170801000000", "#". True when the file exists afterwards.
bool EnsureUpdateExchangeFile();

// The base address of a resource: "http://" or "https://" with a host, trailing '/' cut;
// nothing for any other text (an empty field, the bare prefix, another scheme).
std::optional<std::string> UpdateResourceBase(const std::string& field);
// The question asked before files fetched over plain http from another computer replace
// the time regions and the atlas; "" for https or a resource on this computer. The field is
// Windows-1251, as update.pro holds it.
Utf8Text PlainHttpQuestion(const std::string& field);

// update.inf: the stamp of the last installation and the resource.
inline constexpr const char* kNeverInstalled = "00000000000000";
std::string ReadLastInstallLine();  // "" when missing
[[nodiscard]] bool WriteLastInstallLine(const std::string& line);
// The stamp of update.inf, kNeverInstalled when it does not start with 14 digits.
std::string LastInstallStamp(const std::string& infLine);

// One offered file of the resource's list.
struct OfferedFile {
  enum class Kind {
    TimeRegion,  // "timeregions/<region>.tr"
    Atlas,       // "cities.dat"
  };
  std::string stamp;  // 14 digits, universal time of publication
  std::string path;   // as listed
  Kind kind = Kind::TimeRegion;
  std::string region;  // for a time region: its name, a safe file name
};
// Nothing for a line that is not a stamp followed by one of the two paths, or whose region
// is not a plain file name (no folders, "..", control characters).
std::optional<OfferedFile> ParseOfferedLine(const std::string& line);

struct OfferedList {
  std::vector<OfferedFile> files;  // in the order listed
  int badLine = 0;                 // 1-based number of the first line that does not read
};
// The offered files newer than the stamp. Empty lines are skipped; one line that does not
// read refuses the whole list (badLine set, files empty).
OfferedList NewOfferedFiles(const Lines& listed, const std::string& sinceStamp);

// The list entry of a line of web\update.web: display name padded to 32, then the date
// DD.MM.YYYY, two blanks, hh:mm:ss (Windows-1251). Nothing below 15 characters.
std::optional<std::string> UpdateListEntry(const std::string& webLine);
// A list entry names the atlas.
bool EntryNamesAtlas(const std::string& entry);

enum class UpdateListOrder {
  DateDescending,  // 'D', the start
  DateAscending,   // 'd'
  NameDescending,  // 'F'
  NameAscending,   // 'f'
};
// The entries of web\update.web in the order: by stamp, or by the entry text itself.
Lines UpdateListEntries(const Lines& webLines, UpdateListOrder order);

// Why a downloaded file is refused.
enum class DownloadRefusal {
  None,
  DamagedLine,         // a line does not read (see the line)
  NoPeriods,           // a time region without a single period: installed, it would empty the region
  LosesPeriods,        // a time region that lacks periods of the file it replaces, as they stand
                       // there (dropped, moved or edited), and the user did not agree to them
  LosesShippedPlaces,  // an atlas that lacks places of the atlas as shipped: cut short
};
struct DownloadCheck {
  DownloadRefusal refusal = DownloadRefusal::None;
  int line = 0;  // DamagedLine: 1-based
  // LosesShippedPlaces: the shipped places the download lacks and the shipped places.
  size_t count = 0, replacedCount = 0;
  std::vector<std::string> missingPlaces;  // LosesShippedPlaces: the first three names lacking
  Lines lostPeriods;                       // LosesPeriods: the period lines of the replaced file not agreed to
  explicit operator bool() const { return refusal == DownloadRefusal::None; }
};
// A downloaded time-region file: the strict region check and at least one period line. What
// it would take from the file it replaces is judged by the periods themselves, not by their
// number or span (PeriodsChangedByUpdate), and only with the user's word (InstallUpdates).
DownloadCheck CheckDownloadedRegion(const Lines& lines);
// A downloaded atlas: the atlas check, and every place of the atlas as shipped in it (a
// place by its name, ignoring letter case; a name the shipped atlas holds twice, twice).
DownloadCheck CheckDownloadedAtlas(const Lines& lines, const Lines& shipped);
// The atlas as shipped, kept when the first atlas update replaced Reserve\cities.dat:
// Reserve\Исходные\cities.dat (the path in Windows-1251). It stays until the user removes it.
std::string ShippedAtlasCopy();
// The atlas an update is compared with: that kept copy, else Reserve\cities.dat (the atlas
// as shipped until an update replaces it); empty when neither reads.
Lines ShippedAtlasForUpdate();
// The reason in words (Windows-1251), after the file's name: " повреждён (строка 3)" ...
std::string DownloadRefusalWords(const DownloadCheck& check);

// The atlas after an update: the downloaded lines with the user's own places (lines of
// the present atlas that the reserve copy of the last update lacks), repeats dropped,
// in the one name order.
Lines MergedAtlas(const Lines& downloaded, const Lines& present, const Lines& reserve);

// Installation of what stands under WEB.
struct UpdateInstallResult {
  enum class Outcome {
    Installed,  // every file in place
    Nothing,    // WEB held nothing to install
    Refused,    // a downloaded file does not read, holds no period, is cut short or drops
                // periods not agreed to: nothing changed, WEB emptied
    Failed,     // a file could not be read or written (see failedFile, readFailure, partly)
  };
  Outcome outcome = Outcome::Nothing;
  std::vector<std::string> regions;             // installed regions, in name order
  bool atlas = false;                           // the atlas was merged
  std::string refusedFile;                      // the file refused ("TR\X.tr", "cities.dat")
  DownloadCheck refusal;                        // Refused: why
  bool partly = false;                          // Failed after some files had been replaced
  bool busy = false;                            // Failed: another copy of the program held failedFile
  std::string failedFile;                       // Failed: the file as the program folder names it
  ReadFailure readFailure = ReadFailure::None;  // Failed: why it gave nothing; None when it was not written
  std::string keptFolder;                       // where the replaced region files were kept ("Reserve\\Обновление …")
};
// What stands under WEB, read and checked.
struct DownloadedUpdates {
  std::map<std::string, Lines> regions;  // the lines of each region's file, by region
  std::optional<Lines> atlas;            // the downloaded atlas
  bool empty() const { return regions.empty() && !atlas; }
};
// Reads and checks every downloaded file against what it replaces. Nothing, with the result
// Refused (WEB emptied) or Failed, when one does not pass or cannot be read.
std::optional<DownloadedUpdates> ReadDownloadedUpdates(UpdateInstallResult& result);
// The period lines of a region's present file that its download does not hold as they are,
// by region in name order: lost, a period whose start the download lacks (dropped or moved);
// changed, one whose start it holds with another offset (one the user edited among them).
struct ChangedPeriods {
  std::string region;
  Lines lost, changed;
  bool operator==(const ChangedPeriods&) const = default;
};
// The same for one region file and its download.
ChangedPeriods PeriodsLackingIn(const Lines& present, const Lines& download);
std::vector<ChangedPeriods> PeriodsChangedByUpdate(const DownloadedUpdates& updates);
// The question before an update that changes periods: which ones it drops and which it
// changes, by region, with their start and offset, and where the present files are kept
// (the first twenty periods).
Utf8Text ChangedPeriodsQuestion(const std::vector<ChangedPeriods>& changed);
// Replaces the regions' files in TR (each present file kept first under
// Reserve\\Обновление <date and time>\\TR, nothing replaced when it cannot be kept), merges the atlas
// into cities.dat and keeps the new atlas as Reserve\cities.dat (the shipped one kept first, see
// ShippedAtlasCopy()), each file under its lock against another copy of the program; the
// downloads are removed afterwards. The region files are all locked and judged before the first
// is written: every period line of a present file that its download does not hold as it is
// must be among those the user agreed to (what PeriodsChangedByUpdate named to them), else
// nothing is written and the region is Refused (LosesPeriods). The archive's offsets are the
// caller's to recompute.
UpdateInstallResult InstallUpdates(const DownloadedUpdates& updates, const std::vector<ChangedPeriods>& agreed);
// Whether the periods an installation drops or changes were put to the user and accepted.
enum class PeriodConsent {
  None,    // nobody was asked: an update that drops or changes a period is refused
  Agreed,  // the user accepted what PeriodsChangedByUpdate names
};
// ReadDownloadedUpdates, then InstallUpdates with the changed periods agreed or none.
UpdateInstallResult InstallDownloadedUpdates(PeriodConsent consent);

// A chart of the archive that an update moves: its line now and after the update.
struct MovedChart {
  std::string before, after;
};
// The charts whose universal time or offset the update would change, in archive order: the
// archive recomputed as after the installation (the regions' downloaded files in place of
// theirs, the merged atlas) and compared line by line. None when the archive cannot be read.
std::vector<MovedChart> ChartsMovedByUpdate(const DownloadedUpdates& updates);
// The question before an update that moves charts: how many, and which with their
// local time and their universal time before and after (the first twenty).
Utf8Text MovedChartsQuestion(const std::vector<MovedChart>& moved);
// The message of a refused installation (Windows-1251): the file, why, "Ничего не изменено."
std::string UpdateRefusalText(const UpdateInstallResult& result);
// The message of a failed installation (Windows-1251): which file is missing, cannot be read
// or was not written, and whether anything had changed by then.
std::string UpdateInstallFailureText(const UpdateInstallResult& result);
// Removes the downloads under WEB (a refused or abandoned download).
void ClearDownloadedUpdates();
// The number of downloaded ".tr" files under WEB\TR, and whether WEB\cities.dat exists.
int DownloadedRegionCount();
bool DownloadedAtlasExists();

// web\update.web, the list of offered files the job wrote, or why it gave nothing.
[[nodiscard]] LinesRead ReadOfferedListTellingWhy();
// The message of a failed read of web\update.web (Windows-1251): "Файл списка обновлений
// web\update.web не найден." or "… не удается прочитать."
std::string OfferedListReadFailureText(ReadFailure failure);

// The present universal time as update.inf writes it.
std::string UpdateStampNow();

}  // namespace vm
