/*
 * Takes downloaded region tables and the atlas from WEB into the program folder, and keeps the
 * exchange files update.pro and update.inf. ReadDownloadedUpdates reads and checks the whole
 * download into memory; PeriodsChangedByUpdate and ChartsMovedByUpdate work out from that object
 * what the user is asked; InstallUpdates writes the same object, given the periods agreed to. An
 * UpdateInstallResult carries the refusal or failure out of reading and installing, and the text
 * functions put it into words. Messages in plain strings are Windows-1251, those in Utf8Text are
 * UTF-8.
 */
#include "chartdata/timeupdate.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/recompute.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/webaddress.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/fileops.h"
#include "core/words.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/reservemarks.h"
#include "core/timebase.h"
#include "core/sharedfilelock.h"
#include "core/writegap.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace vm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegionPrefix = "timeregions/";
constexpr std::string_view kRegionExtension = ".tr";
constexpr std::string_view kAtlasPath = kAtlasFileName;  // the resource names it as the program folder does
constexpr size_t kEntryNameWidth = 32;

// Compares directly because std::isdigit is undefined for negative values, which Cyrillic bytes
// have where char is signed.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The test for empty is needed because all_of is true for an empty range.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// "timeregions/RU.tr" becomes "Часовой регион RU": the prefix and the last three characters are
// cut off. A path that is neither a region nor the atlas is shown as it stands.
std::string displayName(const std::string& path) {
  if (path.rfind(kRegionPrefix, 0) == 0 && path.size() >= kRegionPrefix.size() + 3)
    return Ru("Часовой регион ") + path.substr(kRegionPrefix.size(), path.size() - kRegionPrefix.size() - 3);
  if (path == kAtlasPath) return Ru("Список населённых пунктов");
  return path;
}

fs::path downloadedRegionFolder() { return ProgramFolder::path("WEB\\TR"); }

// The downloaded region files: safe name without the extension -> path.
std::map<std::string, fs::path> downloadedRegionFiles() {
  std::map<std::string, fs::path> files;
  std::error_code ec;
  const fs::path folder = downloadedRegionFolder();
  if (!fs::is_directory(folder, ec)) return files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = Utf8ToCp1251(it->path().filename().string());
    if (name.size() <= kRegionExtension.size() ||
        Cp1251Lower(name.substr(name.size() - kRegionExtension.size())) != kRegionExtension)
      continue;
    const std::string region = name.substr(0, name.size() - kRegionExtension.size());
    // Later steps build the paths in TR and WEB from the region name alone, so a name that
    // SafePathComponent would alter is left out: it would lead to a different file. The map also
    // makes the regions come in a fixed order of names.
    if (SafePathComponent(region) == region) files[region] = it->path();
  }
  return files;
}

}  // namespace

// The sign tells who started the exchange: code 3 stays 3 for an automatic one and becomes -3 for
// a manual one.
int SignedUpdateCode(int code, bool automatic) { return automatic ? code : -code; }

// Any answer other than Answered leaves the exchange in the manual idle state.
int IdleCodeAfterAnswer(int answer) {
  return answer == UpdateCode::Answered ? UpdateCode::IdleAutomatic : UpdateCode::IdleManual;
}

// Lines that are missing leave the defaults of UpdateExchange in place, so a short or empty file
// is accepted. Everything from the third line on goes into rest untouched, for WriteUpdateExchange
// to put back.
UpdateExchange ReadUpdateExchange() {
  const Lines pro = ReadLinesOrDefaults(ProgramFolder::path("update.pro"));
  UpdateExchange e;
  if (!pro.empty()) e.resource = pro[0];
  if (pro.size() > 1) e.code = static_cast<int>(ToLong(Trim(pro[1]), 0));
  if (pro.size() > 2) e.rest.assign(pro.begin() + 2, pro.end());
  return e;
}

bool WriteUpdateExchange(const std::string& resource, int code) {
  // The lines after the first two are kept as they stand: a file that cannot be read is not
  // written over with them lost.
  if (!ReadLinesForRewrite(ProgramFolder::path("update.pro"))) return false;
  // The resource must stay on one line: a line break inside it would push the code and the kept
  // lines down, and the next read would take the wrong line for the code.
  Lines lines{WithoutControlCharacters(resource), std::to_string(code)};
  const UpdateExchange old = ReadUpdateExchange();
  lines.insert(lines.end(), old.rest.begin(), old.rest.end());
  return WriteLines(ProgramFolder::path("update.pro"), lines);
}

// An existing file is left alone whatever it holds. A new one gets an empty resource, the code 1
// and two more lines, which ReadUpdateExchange returns in rest.
bool EnsureUpdateExchangeFile() {
  if (ProgramFolder::exists("update.pro")) return true;
  return WriteLines(ProgramFolder::path("update.pro"), {"", "1", "$20170801000000", "#"});
}

// Returns the address without outer spaces and trailing slashes, so that a path can be joined to
// it with one slash. The scheme must be given, in lower case. A bare scheme gives nothing, because
// the loop has already eaten its slashes and the prefix no longer matches.
std::optional<std::string> UpdateResourceBase(const std::string& field) {
  std::string r = Trim(field);
  while (!r.empty() && r.back() == '/') r.pop_back();
  for (std::string_view scheme : {"http://", "https://"}) {
    if (r.rfind(scheme, 0) != 0) continue;
    const std::string rest = r.substr(scheme.size());
    // A slash straight after the scheme means there is no host. Spaces, quotes, angle brackets and
    // backslashes are refused, not escaped.
    if (rest.empty() || rest[0] == '/' || HoldsControlCharacter(rest) ||
        rest.find_first_of(" \"<>\\") != std::string::npos)
      return std::nullopt;
    return r;
  }
  return std::nullopt;
}

Utf8Text PlainHttpQuestion(const std::string& field) {
  const auto base = UpdateResourceBase(field);
  // An empty answer means there is nothing to ask, which is also so for an address that cannot be
  // used; the caller has to test for that with UpdateResourceBase.
  if (!base) return {};
  const std::string address = Utf8FromCp1251(*base).utf8();  // a web address is UTF-8
  if (SafeServiceAddress(address)) return {};
  return "Веб-ресурс " + Utf8Text(AddressHost(address)) +
         " указан с протоколом http: файлы обновления будут получены без шифрования и проверки "
         "подлинности, и по дороге их могут подменить. Полученные таблицы часовых зон и список "
         "населённых пунктов заменят нынешние.\n\nПолучить и установить файлы по http?";
}

std::string ReadLastInstallLine() {
  const Lines inf = ReadLinesOrDefaults(ProgramFolder::path("update.inf"));
  return inf.empty() ? std::string() : inf[0];
}

bool WriteLastInstallLine(const std::string& line) {
  return WriteLines(ProgramFolder::path("update.inf"), {line});
}

// Looks just at the first 14 characters and asks that they be digits, so text after the stamp does
// no harm. An empty or other line counts as never installed.
std::string LastInstallStamp(const std::string& infLine) {
  return infLine.size() >= 14 && allDigits(std::string_view(infLine).substr(0, 14)) ? infLine.substr(0, 14)
                                                                                    : kNeverInstalled;
}

// Splits a listed line into its 14-character stamp and the path that follows with no separator:
// "20170801000000timeregions/RU.tr" gives the stamp "20170801000000" and the region "RU". Nothing
// is returned for a path that is neither the atlas nor a region, which keeps other files from
// being offered.
std::optional<OfferedFile> ParseOfferedLine(const std::string& line) {
  if (line.size() < 15 || !IsValidTimeKey(line)) return std::nullopt;
  OfferedFile f;
  f.stamp = line.substr(0, 14);
  f.path = line.substr(14);
  if (f.path == kAtlasPath) {
    f.kind = OfferedFile::Kind::Atlas;
    return f;
  }
  // The length test comes before the substr and also refuses "timeregions/.tr", whose region name
  // would be empty.
  if (f.path.rfind(kRegionPrefix, 0) != 0 || f.path.size() <= kRegionPrefix.size() + kRegionExtension.size() ||
      f.path.substr(f.path.size() - kRegionExtension.size()) != kRegionExtension)
    return std::nullopt;
  f.region = f.path.substr(kRegionPrefix.size(), f.path.size() - kRegionPrefix.size() - kRegionExtension.size());
  // The name becomes a file name in TR, so it must survive trimming and SafePathComponent
  // unchanged. Separators and the characters "%", "?" and "#", which have a meaning of their own
  // in a web address, are refused as well.
  if (f.region != Trim(f.region) || SafePathComponent(f.region) != f.region ||
      f.region.find_first_of("/\\%?#") != std::string::npos)
    return std::nullopt;
  return f;
}

OfferedList NewOfferedFiles(const Lines& listed, const std::string& sinceStamp) {
  OfferedList result;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (Trim(listed[i]).empty()) continue;
    const auto f = ParseOfferedLine(listed[i]);
    // One unreadable line voids the whole list, so a list damaged in transfer does not lead to
    // half an update. The files found so far are dropped and badLine gives the line counted from
    // 1.
    if (!f) {
      result.files.clear();
      result.badLine = static_cast<int>(i + 1);
      return result;
    }
    // Stamps have a fixed width with the year first, so comparing them as text compares the times.
    // A file with exactly the stamp of the last install is not offered again.
    if (f->stamp > sinceStamp) result.files.push_back(*f);
  }
  return result;
}

std::optional<std::string> UpdateListEntry(const std::string& line) {
  if (line.size() < 15) return std::nullopt;
  // Cuts the stamp by columns: "20170801000000" is shown as "01.08.2017  00:00:00" after the
  // padded name. The digits are not checked here; just the length is.
  return PadRight(displayName(line.substr(14)), kEntryNameWidth) + line.substr(6, 2) + "." + line.substr(4, 2) +
         "." + line.substr(0, 4) + "  " + line.substr(8, 2) + ":" + line.substr(10, 2) + ":" + line.substr(12, 2);
}

// Knows the atlas by a word of the text displayName gives it, so the two must be changed together.
bool EntryNamesAtlas(const std::string& entry) { return entry.find(Ru("населённых")) != std::string::npos; }

Lines UpdateListEntries(const Lines& webLines, UpdateListOrder order) {
  const bool byName = order == UpdateListOrder::NameAscending || order == UpdateListOrder::NameDescending;
  std::vector<std::pair<std::string, std::string>> keyed;  // sort key, entry
  for (const std::string& line : webLines) {
    const auto entry = UpdateListEntry(line);
    if (!entry) continue;
    // By name the entry is its own key, with the date deciding between equal names as far as its
    // text goes. By date the stamp leads, because the shown day-first date would not sort by time,
    // and the entry decides between equal stamps.
    keyed.emplace_back(byName ? *entry : line.substr(0, 14) + "  " + *entry, *entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return RussianLessThan(a.first, b.first); });
  // The descending orders are the ascending ones turned round, so entries with equal keys change
  // places too.
  if (order == UpdateListOrder::DateDescending || order == UpdateListOrder::NameDescending)
    std::reverse(keyed.begin(), keyed.end());
  Lines entries;
  for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
  return entries;
}

namespace {

// The folder under Reserve that keeps the region files an update replaces, by its moment.
std::string updateKeepFolder() {
  return Ru("Reserve\\Обновление ") +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")).toStdString();
}

// A line of a region file after its header that holds a period (a start key and more).
bool isPeriodLine(const std::string& line) { return line.size() >= kTimeKeyLength; }

// "dd.MM.yyyy" of a start key.
std::string keyDate(const std::string& key) {
  return key.substr(6, 2) + "." + key.substr(4, 2) + "." + key.substr(0, 4);
}

// A period line in words: "с 17.08.1919 00:00, смещение +04:00:00".
std::string periodWords(const std::string& line) {
  const std::string key = PeriodLineKey(line);
  return Ru("с ") + keyDate(key) + " " + key.substr(8, 2) + ":" + key.substr(10, 2) + Ru(", смещение ") +
         Trim(line.substr(kTimeKeyLength));
}

// A place of an atlas line as an update must keep it: its name, in lower case.
std::string placeName(const std::string& line) { return Cp1251Lower(Trim(Field(line, 0, 24))); }

}  // namespace

DownloadCheck CheckDownloadedRegion(const Lines& lines) {
  DownloadCheck check;
  if (const int bad = FirstBadTimeRegionLine(lines, RegionFileCheck::Strict)) {
    check.refusal = DownloadRefusal::DamagedLine;
    check.line = bad;
    return check;
  }
  // The header is passed over, and min keeps the start within an empty list. A file that has a
  // header and nothing else passes the line check but would leave the region without any offset,
  // so it is refused here.
  const bool anyPeriod =
      std::any_of(lines.begin() + std::min<size_t>(1, lines.size()), lines.end(), isPeriodLine);
  if (!anyPeriod) check.refusal = DownloadRefusal::NoPeriods;
  return check;
}

// Compares places by name alone, so a corrected line for a known place is no loss. An empty
// shipped list measures nothing and leaves just the check of the lines.
DownloadCheck CheckDownloadedAtlas(const Lines& lines, const Lines& shipped) {
  DownloadCheck check;
  if (const int bad = FirstBadAtlasLine(lines)) {
    check.refusal = DownloadRefusal::DamagedLine;
    check.line = bad;
    return check;
  }
  std::map<std::string, int> offered;
  for (const std::string& l : lines) ++offered[placeName(l)];
  for (const std::string& l : shipped) {
    if (Trim(l).empty()) continue;
    ++check.replacedCount;
    // Each shipped line uses up one offered line of the same name. If a name stands three times in
    // the shipped list and twice in the download, the third one counts as missing. A name not
    // offered at all starts at 0 and fails at once.
    if (offered[placeName(l)]-- > 0) continue;
    ++check.count;
    if (check.missingPlaces.size() < 3) check.missingPlaces.push_back(Trim(Field(l, 0, 24)));
  }
  if (check.count > 0) check.refusal = DownloadRefusal::LosesShippedPlaces;
  return check;
}

std::string ShippedAtlasCopy() { return Ru("Reserve\\Исходные\\cities.dat"); }

namespace {
// The kept shipped atlas's name among the reserve marks.
const std::string kShippedAtlasMarkName = Ru("Исходные\\cities.dat");
}  // namespace

Lines ShippedAtlasForUpdate() {
  // A copy is the measure only when it is the one marked (or, unmarked, of an older folder):
  // one cut at a line end would let an update drop the places cut off.
  for (const auto& [file, mark] : {std::pair{ShippedAtlasCopy(), std::string(kShippedAtlasMarkName)},
                                   std::pair{std::string(kReserveAtlasFile), std::string(kReserveAtlasMarkName)}}) {
    // The kept original is tried before the reserve copy, because an update replaces the reserve
    // copy with what was downloaded. With neither usable the result is empty, and
    // CheckDownloadedAtlas then finds no losses.
    const auto bytes = ReadFileBytes(ProgramFolder::path(file));
    if (!bytes || SplitLines(*bytes).empty() ||
        JudgeReserveCopy(ProgramFolder::root(), mark, *bytes).identity == CopyIdentity::Other)
      continue;
    return SplitLines(*bytes);
  }
  return {};
}

// The words begin with a space because they are set directly after a file name. No refusal gives
// an empty string.
std::string DownloadRefusalWords(const DownloadCheck& check) {
  switch (check.refusal) {
    case DownloadRefusal::DamagedLine: return Ru(" повреждён (строка ") + std::to_string(check.line) + ")";
    case DownloadRefusal::NoPeriods: return Ru(" не содержит ни одного периода");
    case DownloadRefusal::LosesPeriods: {
      // Three periods are named and the others counted: five lost periods give three in words and
      // "и ещё 2".
      constexpr size_t kNamed = 3;
      std::string periods;
      for (size_t i = 0; i < check.lostPeriods.size() && i < kNamed; ++i)
        periods += (i > 0 ? "; " : "") + periodWords(check.lostPeriods[i]);
      if (check.lostPeriods.size() > kNamed)
        periods += Ru("; и ещё ") + std::to_string(check.lostPeriods.size() - kNamed);
      return Ru(" не содержит в прежнем виде периодов заменяемого файла (") + periods + ")";
    }
    case DownloadRefusal::LosesShippedPlaces: {
      std::string names;
      for (const std::string& n : check.missingPlaces) names += (names.empty() ? "" : ", ") + n;
      return Ru(" неполон (пунктов исходного списка: ") + std::to_string(check.replacedCount) +
             Ru(", из них в нём нет: ") + std::to_string(check.count) + Ru("; например: ") + names + ")";
    }
    case DownloadRefusal::None: break;
  }
  return {};
}

std::string UpdateRefusalText(const UpdateInstallResult& result) {
  // Lost periods are the one refusal the user could have lifted by agreeing, so its ending speaks
  // of consent.
  const bool unasked = result.refusal.refusal == DownloadRefusal::LosesPeriods;
  return Ru("Файл ") + result.refusedFile + DownloadRefusalWords(result.refusal) +
         Ru(unasked ? ": без вашего согласия он отклонён. Ничего не изменено." : " и отклонён. Ничего не изменено.");
}

// Tells the user's own lines from the old atlas by the reserve copy: a present line that is not in
// reserve was added or edited by the user and is kept, while one that is in reserve and not in the
// download is dropped. With present A, B, U, reserve A, B and download A, C the result is A, C, U.
// Lines are compared whole, and an empty reserve keeps every present line that is not empty.
Lines MergedAtlas(const Lines& downloaded, const Lines& present, const Lines& reserve) {
  const std::set<std::string> reserved(reserve.begin(), reserve.end());
  std::set<std::string> seen;
  Lines atlas;
  for (const std::string& l : downloaded)
    if (!l.empty() && seen.insert(l).second) atlas.push_back(l);
  for (const std::string& l : present)
    if (!l.empty() && !reserved.count(l) && seen.insert(l).second) atlas.push_back(l);
  std::stable_sort(atlas.begin(), atlas.end(),
                   [](const std::string& a, const std::string& b) { return RussianLessThan(a, b); });
  return atlas;
}

int DownloadedRegionCount() { return static_cast<int>(downloadedRegionFiles().size()); }

bool DownloadedAtlasExists() {
  std::error_code ec;
  return fs::is_regular_file(ProgramFolder::path(kDownloadedAtlasFile), ec);
}

// Removes what downloadedRegionFiles recognises and the atlas; other files in WEB stay. Errors are
// ignored, so a file in use may be left behind.
void ClearDownloadedUpdates() {
  std::error_code ec;
  for (const auto& [region, path] : downloadedRegionFiles()) fs::remove(path, ec);
  fs::remove(ProgramFolder::path(kDownloadedAtlasFile), ec);
}

namespace {

// Empties WEB and makes the result a refusal of the file for the reason checked.
void refuse(UpdateInstallResult& result, const std::string& file, const DownloadCheck& check) {
  ClearDownloadedUpdates();
  result.outcome = UpdateInstallResult::Outcome::Refused;
  result.refusedFile = file;
  result.refusal = check;
}

// The lines of what a download lacks of a region file that the user was not shown and did
// not accept, in file order.
Lines periodsNotAgreed(const ChangedPeriods& lacking, const std::vector<ChangedPeriods>& agreed,
                       const std::string& region) {
  const auto named = std::find_if(agreed.begin(), agreed.end(), [&](const ChangedPeriods& c) { return c.region == region; });
  // Consent is matched by the whole line, so a period edited after the question was shown is not
  // covered by the answer given then.
  std::set<std::string> accepted;
  if (named != agreed.end()) {
    accepted.insert(named->lost.begin(), named->lost.end());
    accepted.insert(named->changed.begin(), named->changed.end());
  }
  Lines left;
  for (const Lines* side : {&lacking.lost, &lacking.changed})
    for (const std::string& line : *side)
      if (!accepted.count(line)) left.push_back(line);
  std::sort(left.begin(), left.end());
  return left;
}

}  // namespace

// Returns nothing after a failure or a refusal, with the details in result; otherwise result keeps
// its defaults and the updates may be empty. A failure leaves the files in WEB for another try,
// while a refusal deletes them, since reading them again would give the same verdict.
std::optional<DownloadedUpdates> ReadDownloadedUpdates(UpdateInstallResult& result) {
  using Outcome = UpdateInstallResult::Outcome;
  result = {};
  auto failed = [&result](const std::string& file, ReadFailure why) {
    result.outcome = Outcome::Failed;
    result.failedFile = file;
    result.readFailure = why;
    return std::nullopt;
  };
  auto refused = [&result](const std::string& file, const DownloadCheck& check) {
    refuse(result, file, check);
    return std::nullopt;
  };
  DownloadedUpdates updates;
  for (const auto& [region, path] : downloadedRegionFiles()) {
    const LinesRead read = ReadLinesTellingWhy(path);
    if (!read) return failed("WEB\\TR\\" + region + ".tr", read.failure);
    if (const DownloadCheck check = CheckDownloadedRegion(read.lines); !check)
      return refused("TR\\" + region + ".tr", check);
    updates.regions[region] = read.lines;
  }
  // The atlas is set only when a file was downloaded; later steps take an unset atlas as leave the
  // present one alone.
  if (DownloadedAtlasExists()) {
    const LinesRead downloaded = ReadLinesTellingWhy(ProgramFolder::path(kDownloadedAtlasFile));
    if (!downloaded) return failed(kDownloadedAtlasFile, downloaded.failure);
    // The atlas and its reserve copy may be missing (then empty), never unreadable: that
    // would lose the user's own places.
    for (const char* file : {kAtlasFileName, kReserveAtlasFile}) {
      const LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(file));
      if (!read && read.failure != ReadFailure::Missing) return failed(file, read.failure);
    }
    if (const DownloadCheck check = CheckDownloadedAtlas(downloaded.lines, ShippedAtlasForUpdate()); !check)
      return refused(std::string(kAtlasPath), check);
    updates.atlas = downloaded.lines;
  }
  return updates;
}

// Works in three stages: lock and read the atlas, lock and judge every region, then write the
// regions and last the atlas. A file that is busy or a period not agreed to stops it before the
// first write. The locks are local, so they hold until the function returns. The agreed list must
// come from what the user was shown, as a region not in it has nothing agreed.
UpdateInstallResult InstallUpdates(const DownloadedUpdates& updates, const std::vector<ChangedPeriods>& agreed) {
  using Outcome = UpdateInstallResult::Outcome;
  UpdateInstallResult result;
  auto failed = [&result](const std::string& file, ReadFailure why) {
    result.outcome = Outcome::Failed;
    result.failedFile = file;
    result.readFailure = why;
    return result;
  };
  if (updates.empty()) return result;
  // The atlas is merged with what it holds now: no other copy of the program may change it
  // from this read to the write.
  std::optional<SharedFileLock> atlasLock;
  Lines present, reserve;
  bool reserveWhole = false;
  if (updates.atlas) {
    atlasLock.emplace(AtlasPath());
    if (!atlasLock->held()) {
      // The read failure stays None here, so busy is the sole sign that the file was locked and
      // not that a write went wrong.
      result.busy = true;
      return failed(kAtlasFileName, ReadFailure::None);
    }
    for (const auto& [file, lines] : {std::pair<const char*, Lines*>{kAtlasFileName, &present},
                                      std::pair<const char*, Lines*>{kReserveAtlasFile, &reserve}}) {
      const LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(file));
      if (!read && read.failure != ReadFailure::Missing) return failed(file, read.failure);
      *lines = read.lines;
    }
    // Judged now, while the old reserve copy still stands; further down it is overwritten with the
    // downloaded atlas.
    reserveWhole = ReadReserveAtlas(ProgramFolder::root()).usable();
  }

  // Every region file is locked and judged by the periods it holds before the first is
  // written: a file changed since the user was asked is not written over what they saw.
  std::vector<std::unique_ptr<SharedFileLock>> regionLocks;
  for (const auto& [region, lines] : updates.regions) {
    const std::string file = "TR\\" + region + ".tr";
    regionLocks.push_back(std::make_unique<SharedFileLock>(ProgramFolder::path(file)));
    if (!regionLocks.back()->held()) {
      result.busy = true;
      return failed(file, ReadFailure::None);
    }
    const LinesRead present = ReadLinesTellingWhy(ProgramFolder::path(file));
    if (!present) continue;  // missing: nothing to lose; unreadable: the copy below refuses it
    DownloadCheck check;
    // The comparison is made again under the lock, not taken from the earlier question, because
    // the file may have been changed in between.
    check.lostPeriods = periodsNotAgreed(PeriodsLackingIn(present.lines, lines), agreed, region);
    if (!check.lostPeriods.empty()) {
      check.refusal = DownloadRefusal::LosesPeriods;
      refuse(result, file, check);
      return result;
    }
  }

  std::error_code ec;
  // The error is not looked at: if the folder cannot be made, the write into it fails and is
  // reported.
  fs::create_directories(ProgramFolder::path("TR"), ec);
  const std::string kept = updateKeepFolder();
  for (const auto& [region, lines] : updates.regions) {
    const std::string file = "TR\\" + region + ".tr";
    // The present file is kept first: the update may replace periods the user edited.
    if (const BytesRead present = ReadFileBytesTellingWhy(ProgramFolder::path(file)); present) {
      const fs::path copy = ProgramFolder::path(kept + "\\" + file);
      fs::create_directories(copy.parent_path(), ec);
      if (!WriteFileAtomic(copy, present.bytes)) {
        // The regions listed so far are already replaced. A failure at the first region leaves
        // partly false; at the third it is true, with two regions in the list.
        result.partly = !result.regions.empty();
        return failed(kept + "\\" + file, ReadFailure::None);
      }
      result.keptFolder = kept;
    } else if (present.failure != ReadFailure::Missing && IsRegularFile(ProgramFolder::path(file))) {
      // A file that cannot be read cannot be kept; anything else in its place fails the write.
      result.partly = !result.regions.empty();
      return failed(file, present.failure);
    }
    BetweenWrites(kGapCopyBeforeRegion);
    if (!WriteLines(ProgramFolder::path(file), lines)) {
      result.partly = !result.regions.empty();
      return failed(file, ReadFailure::None);
    }
    // A region is listed, and its download removed, only after its write succeeded. After an
    // interruption WEB still holds the files not yet installed, so a new run goes on with those.
    result.regions.push_back(region);
    fs::remove(ProgramFolder::path("WEB\\TR\\" + region + ".tr"), ec);
  }
  if (updates.atlas) {
    // The atlas as shipped stays beside the new reserve copy, as the measure of later updates.
    const fs::path shipped = ProgramFolder::path(ShippedAtlasCopy());
    // Only a whole copy: a damaged one would become the measure of every later update.
    if (reserveWhole && NothingAt(shipped)) {
      // Done once, while the reserve copy is still the old one. The next steps overwrite that copy
      // with the download, and the original list could not be taken from it afterwards.
      fs::create_directories(shipped.parent_path(), ec);
      if (!SetReserveCopyMark(ProgramFolder::root(), kShippedAtlasMarkName, JoinLines(reserve)) ||
          !WriteLines(shipped, reserve)) {
        result.partly = !result.regions.empty();
        return failed(ShippedAtlasCopy(), ReadFailure::None);
      }
    }
    fs::create_directories(ProgramFolder::path("Reserve"), ec);
    // Uses the present and reserve lines read under the lock above. The merge has to come before
    // the new reserve copy is written: measured against the new copy, the old shipped lines would
    // pass for the user's own and stay in the atlas for good.
    if (!WriteAtlasFile(ProgramFolder::root(), MergedAtlas(*updates.atlas, present, reserve))) {
      result.partly = true;
      return failed(kAtlasFileName, ReadFailure::None);
    }
    // The new reserve copy is marked before it is written and alone after: a kill between
    // leaves the old or the new copy, each with its mark.
    const std::string copy = JoinLines(*updates.atlas);
    // The mark and the file are made from the same string, so they agree byte for byte. If the
    // mark cannot be added, the write is not tried; the comma puts the BetweenWrites step between
    // the two and leaves the result of the write as the condition.
    if (!AddReserveCopyMark(ProgramFolder::root(), kReserveAtlasMarkName, copy) ||
        (BetweenWrites(kGapMarkBeforeReserveCopy), !WriteFileAtomic(ReserveAtlasPath(), copy))) {
      result.partly = true;
      return failed(kReserveAtlasFile, ReadFailure::None);
    }
    (void)SetReserveCopyMark(ProgramFolder::root(), kReserveAtlasMarkName, copy);  // the old mark left names no copy
    result.atlas = true;
    fs::remove(ProgramFolder::path(kDownloadedAtlasFile), ec);
  }
  // Set at the very end, so each earlier return after work has begun carries Failed or Refused.
  result.outcome = Outcome::Installed;
  return result;
}

// Sorts the periods of the present file that the download does not hold as the same line. If the
// download has a line with the same start key, the period is changed; if not, it is lost. A
// present line with start K1 and another offset than the download's K1 goes to changed, and one
// with a start K2 found nowhere in the download goes to lost. Headers are not compared, and the
// region name is left for the caller.
ChangedPeriods PeriodsLackingIn(const Lines& present, const Lines& download) {
  ChangedPeriods c;
  // Keeps the iterators within the list when the download is empty and has no header to pass over.
  const size_t header = std::min<size_t>(1, download.size());
  const std::set<std::string> coming(download.begin() + header, download.end());
  std::set<std::string> comingKeys;
  for (auto it = download.begin() + header; it != download.end(); ++it)
    if (isPeriodLine(*it)) comingKeys.insert(PeriodLineKey(*it));
  for (size_t i = 1; i < present.size(); ++i) {
    const std::string& line = present[i];
    if (!isPeriodLine(line) || coming.count(line)) continue;
    (comingKeys.count(PeriodLineKey(line)) ? c.changed : c.lost).push_back(line);
  }
  return c;
}

// Reads without a lock, as the answer serves the question to the user; InstallUpdates judges again
// under its locks. A region with no readable file in TR is passed over, and one without
// differences is not listed.
std::vector<ChangedPeriods> PeriodsChangedByUpdate(const DownloadedUpdates& updates) {
  std::vector<ChangedPeriods> changed;
  for (const auto& [region, lines] : updates.regions) {
    const auto present = ReadLines(TimeRegionPath(region));
    if (!present) continue;
    ChangedPeriods c = PeriodsLackingIn(*present, lines);
    c.region = region;
    if (!c.lost.empty() || !c.changed.empty()) changed.push_back(std::move(c));
  }
  return changed;
}

Utf8Text ChangedPeriodsQuestion(const std::vector<ChangedPeriods>& changed) {
  constexpr size_t kShown = 20;
  // One count runs through both lists, so the limit of 20 holds for the whole question and the
  // lost periods, listed first, have priority. With 15 lost and 10 changed, 15 and 5 are shown and
  // the last line says "и ещё 5".
  size_t all = 0;
  auto listOf = [&](Lines ChangedPeriods::*side) {
    Utf8Text list;
    for (const ChangedPeriods& c : changed)
      for (const std::string& line : c.*side)
        if (++all <= kShown) list += "\n" + Utf8FromCp1251(c.region) + ": период " + Utf8FromCp1251(periodWords(line));
    return list;
  };
  const Utf8Text lost = listOf(&ChangedPeriods::lost);
  const Utf8Text edited = listOf(&ChangedPeriods::changed);
  Utf8Text text;
  if (!lost.empty()) text += "Обновление удалит периоды, которых в нём нет:" + lost + "\n";
  if (!edited.empty())
    text += "Обновление заменит периоды, которые в нём начинаются так же, но с другим смещением (возможно, "
            "исправленные вами):" + edited + "\n";
  if (all > kShown) text += "… и ещё " + Utf8Text(std::to_string(all - kShown)) + "\n";
  return text +
         "Прежние файлы регионов будут сохранены в папке Reserve\\Обновление с датой и временем установки. "
         "Установить обновление?";
}

// With Agreed, consent is given to whatever periods the update changes at this moment, without
// showing them. Otherwise the list is empty, and the first region that would lose or change a
// period makes the install a refusal.
UpdateInstallResult InstallDownloadedUpdates(PeriodConsent consent) {
  UpdateInstallResult result;
  const std::optional<DownloadedUpdates> updates = ReadDownloadedUpdates(result);
  if (!updates) return result;
  return InstallUpdates(*updates, consent == PeriodConsent::Agreed ? PeriodsChangedByUpdate(*updates)
                                                                     : std::vector<ChangedPeriods>{});
}

// Recomputes the archive in memory with the tables and atlas the update would bring, and reports
// the lines that come out different. Nothing is written, so it can run before the user decides. An
// archive that cannot be read or does not pass its check gives an empty list, the same as no chart
// moved.
std::vector<MovedChart> ChartsMovedByUpdate(const DownloadedUpdates& updates) {
  std::vector<MovedChart> moved;
  const auto archive = ReadArchive();
  if (!archive || !CheckArchiveLines(*archive, /*linesOnly=*/true).ok()) return moved;
  Lines atlas = ReadLinesOrDefaults(AtlasPath());
  if (updates.atlas)
    atlas = MergedAtlas(*updates.atlas, atlas, ReadLinesOrDefaults(ReserveAtlasPath()));
  const Lines after = RecomputeArchiveLines(*archive, atlas, PlaceMatching::CoordinatesOrNearbyName, updates.regions);
  for (size_t i = 0; i < archive->size() && i < after.size(); ++i)
    if ((*archive)[i] != after[i]) moved.push_back({(*archive)[i], after[i]});
  return moved;
}

namespace {

std::string momentText(const CivilDateTime& m) {
  return ZeroPadded(m.day, 2) + "." + ZeroPadded(m.month, 2) + "." + ZeroPadded(m.year, 4) + " " + ZeroPadded(m.hour, 2) + ":" +
         ZeroPadded(m.minute, 2) + ":" + ZeroPadded(m.second, 2);
}

}  // namespace

Utf8Text MovedChartsQuestion(const std::vector<MovedChart>& moved) {
  constexpr size_t kNamed = 20;
  Utf8Text text = "Обновление затронет в архиве " +
                  Utf8Text(CountedNoun(static_cast<long long>(moved.size()), "гороскоп", "гороскопа", "гороскопов")) +
                  ": местное время рождения остаётся прежним, меняется его перевод во время по Гринвичу.\n";
  for (size_t i = 0; i < moved.size() && i < kNamed; ++i) {
    const ChartData before = ParseArchiveLine(moved[i].before), after = ParseArchiveLine(moved[i].after);
    // The archive holds the moment in GMT, so the birth time by the clock is got by adding the old
    // offset. The old line is used because the clock time is what stays fixed while GMT moves.
    CivilDateTime local = before.moment;
    if (before.offsetSeconds != kOffsetNotGiven) {
      local.second += before.offsetSeconds;
      // The whole offset was added to the seconds, so they must be carried: 22:30:00 with 10800
      // seconds becomes 01:30:00 of the next day, which may also change the month or year.
      NormalizeDateTime(local.day, local.month, local.year, local.hour, local.minute, local.second);
    }
    text += "  " + Utf8FromCp1251(before.name) + ", " + Utf8FromCp1251(momentText(local)) + " (местное): " +
            Utf8FromCp1251(momentText(before.moment)) + " → " + Utf8FromCp1251(momentText(after.moment)) + " GMT\n";
  }
  if (moved.size() > kNamed) text += "  и ещё " + Utf8Digits(static_cast<long long>(moved.size() - kNamed)) + ".\n";
  return text + "\nУстановить обновление? При отказе ничего не изменится.";
}

std::string UpdateInstallFailureText(const UpdateInstallResult& result) {
  const std::string file = result.failedFile;
  // InstallUpdates does not recompute the archive, yet this sentence says it was done, so the
  // caller must recompute it for the installed regions before showing the text.
  const std::string updated = Ru("Уже обновлено: ") +
                              Ru(CountedNoun(static_cast<long long>(result.regions.size()), "часовой регион",
                                             "часовых региона", "часовых регионов")) +
                              Ru("; время карт архива пересчитано.");
  // Has to be tested first: a busy file is reported with no read failure, and the cases below
  // would describe it as a failed write.
  if (result.busy)
    return ToCp1251(SharedFileBusyText(Utf8FromCp1251(file))) + (result.partly ? " " + updated : std::string());
  if (result.readFailure != ReadFailure::None)
    return Ru("Файл ") + file + " " + ToCp1251(ReadFailureWords(result.readFailure)) + Ru(". Ничего не изменено.");
  if (!result.partly) return Ru("Не удалось записать файл ") + file + Ru(". Ничего не изменено.");
  return Ru("Обновление прервано: не удалось записать файл ") + file + ". " + updated;
}

LinesRead ReadOfferedListTellingWhy() { return ReadLinesTellingWhy(ProgramFolder::path("web\\update.web")); }

std::string OfferedListReadFailureText(ReadFailure failure) {
  return Ru("Файл списка обновлений web\\update.web ") + ToCp1251(ReadFailureWords(failure)) + ".";
}

// Gives 14 digits in UTC, the form LastInstallStamp accepts and NewOfferedFiles compares as text.
// In the format "MM" is the month and "mm" the minute, and "hh" counts 24 hours as no AM/PM mark
// is asked for.
std::string UpdateStampNow() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toStdString();
}

}  // namespace vm
