#include "chartdata/settingsexchange.h"

#include "chartdata/archive.h"
#include "chartdata/archivereserve.h"
#include "chartdata/deletedcharts.h"
#include "chartdata/atlas.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

namespace vm {

namespace fs = std::filesystem;

namespace {

constexpr Utf8Literal kCaptions[kExchangeItemCount] = {
    "Архив гороскопов",
    "Орбисы аспектов",
    "Палитра аспектов",
    "Дизайн гороскопа",
    "Системы домов",
    "Установки актуального гороскопа",
    "Список населённых пунктов",
    "Тексты интерпретации",
    "Словари озвучивания текстов",
    "Установки хорарного гороскопа",
};

// The settings files of the orbs item.
std::vector<std::string> orbFiles() {
  std::vector<std::string> names;
  for (char c : std::string("ABCDEFGHILOPRSTUVXZ")) names.push_back(std::string("X") + c);
  for (const char* n : {"XDIF", "XDIR", "XSR", "XUR"}) names.push_back(n);
  return names;
}

// The plain files of an item (ProgramFolder name, name inside the item's sub-folder).
std::vector<std::pair<std::string, std::string>> itemFiles(ExchangeItem item) {
  switch (item) {
    case ExchangeItem::Orbs: {
      std::vector<std::pair<std::string, std::string>> files;
      for (const std::string& n : orbFiles()) files.emplace_back(n, n);
      return files;
    }
    case ExchangeItem::AspectPalette: return {{"ZR", "ZR"}};
    case ExchangeItem::ChartDesign: return {{"Design", "Design"}};
    case ExchangeItem::HouseSystems: return {{"Z", "Z"}, {"ZH", "ZH"}};
    case ExchangeItem::ActualSettings: return {{"Actual", "Actual"}};
    case ExchangeItem::Atlas: return {{kAtlasFileName, kAtlasFileName}};
    case ExchangeItem::HorarySettings:
      return {{"FINDSET", "Findset"}, {"HORSET", "Horset"}, {"STRENGTH", "Strength"}};
    default: return {};
  }
}

// Folders copied with every file they hold (ProgramFolder name, name in the sub-folder,
// both Windows-1251).
std::vector<std::pair<std::string, std::string>> itemFolders(ExchangeItem item) {
  switch (item) {
    case ExchangeItem::Archive: return {{Ru("ЗАМЕТКИ"), Ru("Заметки")}, {"Rectif", "Rectif"}};
    case ExchangeItem::Texts: return {{"Texts", "Texts"}};
    case ExchangeItem::Dictionaries: return {{"Dictionary", "Dictionary"}};
    default: return {};
  }
}

bool isPlainFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

// The plain files of a folder, each with its name made safe (Windows-1251); links and
// sub-folders are left alone.
std::vector<std::pair<fs::path, std::string>> folderFiles(const fs::path& folder) {
  std::vector<std::pair<fs::path, std::string>> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!isPlainFile(entry.path())) continue;
    files.emplace_back(entry.path(), SafePathComponent(Utf8ToCp1251(entry.path().filename().string())));
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return files;
}

fs::path itemFolder(const fs::path& importFolder, ExchangeItem item) {
  return ProgramFolder::resolveUnder(importFolder, ToCp1251(ExchangeItemCaption(item)));
}

bool copyBytes(const fs::path& from, const fs::path& to) {
  const auto bytes = ReadFileBytes(from);
  return bytes && WriteFileAtomic(to, *bytes);
}

// How a failure names a file: by its name in the program folder, else by its path from
// the folder that holds Velmora.set.
std::string failureName(const fs::path& file, const fs::path& importFolder) {
  fs::path relative = file.lexically_relative(ProgramFolder::root());
  if (relative.empty() || *relative.begin() == "..") relative = file.lexically_relative(importFolder.parent_path());
  if (relative.empty() || *relative.begin() == "..") relative = file;
  std::string name = Utf8ToCp1251(relative.generic_string());
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// The lines of a file an import rewrites: none when it is missing.
LinesRead readForRewrite(const fs::path& path) {
  LinesRead read = ReadLinesTellingWhy(path);
  if (read.failure == ReadFailure::Missing) read.failure = ReadFailure::None;
  return read;
}

bool isArchiveId(std::string_view id) {
  return id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An imported archive read with the archive's own line checks: its lines, or nothing with
// the failure set when it cannot be read, is no archive or holds no record.
std::optional<Lines> readImportedArchive(const fs::path& file, const fs::path& importFolder,
                                         ExchangeFileFailure& failure) {
  LinesRead read = ReadLinesTellingWhy(file);
  failure = {failureName(file, importFolder), read.failure};
  if (!read) return std::nullopt;
  const ArchiveFileCheck check = CheckArchiveLines(read.lines);
  if (check.badLine) {
    failure.damage = ExchangeDamage::NotArchive;
    failure.line = check.badLine;
    return std::nullopt;
  }
  if (std::all_of(read.lines.begin(), read.lines.end(), [](const std::string& l) { return l.empty(); })) {
    failure.damage = ExchangeDamage::EmptyArchive;
    return std::nullopt;
  }
  failure = {};
  return std::move(read.lines);
}

// The local archive an import adds to (none when it is missing): nothing with the failure
// set when it cannot be read or a rewrite would harm it.
std::optional<Lines> readLocalArchive(const fs::path& importFolder, ExchangeFileFailure& failure) {
  LinesRead read = readForRewrite(ArchivePath());
  failure = {failureName(ArchivePath(), importFolder), read.failure};
  if (!read) return std::nullopt;
  const ArchiveFileCheck check = CheckArchiveLines(read.lines, /*linesOnly=*/true);
  if (!check.ok()) {
    failure.damage = ExchangeDamage::LocalArchive;
    failure.localText = ArchiveFileCheckText(kArchiveFileName, check);
    return std::nullopt;
  }
  failure = {};
  return std::move(read.lines);
}

// "1 гороскоп", "3 гороскопа", "5 гороскопов" (Windows-1251).
std::string charts(int count) { return Ru(CountedNoun(count, "гороскоп", "гороскопа", "гороскопов")); }

}  // namespace

Utf8Literal ExchangeItemCaption(ExchangeItem item) { return kCaptions[static_cast<int>(item)]; }

std::filesystem::path ExchangeItemFolderName(ExchangeItem item) {
  return std::filesystem::path(ExchangeItemCaption(item).view());
}

ExchangeItems AllExchangeItems() {
  ExchangeItems items;
  for (int i = 0; i < kExchangeItemCount; ++i) items.insert(static_cast<ExchangeItem>(i));
  return items;
}

ExportResult ExportSettingsTo(const fs::path& folder, const ExchangeItems& items) {
  if (items.empty()) return ExportResult::NothingChosen;
  std::error_code ec;
  const fs::path set = folder / kExchangeFolderName;
  if (fs::exists(fs::symlink_status(set, ec))) return ExportResult::FolderExists;
  if (!fs::create_directory(set, ec)) return ExportResult::Failed;
  bool ok = true;
  for (ExchangeItem item : items) {
    const fs::path sub = set / ExchangeItemFolderName(item);
    if (!fs::create_directory(sub, ec)) return ExportResult::Failed;
    if (item == ExchangeItem::Archive && isPlainFile(ArchivePath()))
      ok &= copyBytes(ArchivePath(), sub / kArchiveFileName);
    for (const auto& [local, name] : itemFiles(item)) {
      const fs::path from = ProgramFolder::path(local);
      if (isPlainFile(from)) ok &= copyBytes(from, sub / name);
    }
    for (const auto& [local, name] : itemFolders(item)) {
      const auto files = folderFiles(ProgramFolder::path(local));
      const fs::path target = sub / PathFromCp1251(name);
      if (!fs::create_directory(target, ec)) return ExportResult::Failed;
      for (const auto& [from, safe] : files) ok &= copyBytes(from, target / PathFromCp1251(safe));
    }
  }
  return ok ? ExportResult::Done : ExportResult::Failed;
}

ExchangeItems PresentImportItems(const fs::path& importFolder) {
  ExchangeItems present;
  std::error_code ec;
  for (ExchangeItem item : AllExchangeItems()) {
    const fs::path sub = itemFolder(importFolder, item);
    bool here = false;
    switch (item) {
      case ExchangeItem::Orbs:
      case ExchangeItem::HouseSystems:
      case ExchangeItem::HorarySettings:
      case ExchangeItem::Texts:
      case ExchangeItem::Dictionaries:
        here = fs::is_directory(sub, ec);
        break;
      case ExchangeItem::Archive: here = isPlainFile(ProgramFolder::resolveUnder(sub, kArchiveFileName)); break;
      default: here = isPlainFile(ProgramFolder::resolveUnder(sub, itemFiles(item).front().second)); break;
    }
    if (here) present.insert(item);
  }
  return present;
}

std::string ArchiveRecordKey(const std::string& line) {
  std::string key = line.substr(0, std::min<size_t>(line.size(), 24));
  if (line.size() > 25) key += ' ' + line.substr(25, std::min<size_t>(line.size(), kArchiveIdColumn) - 25);
  if (line.size() > kArchiveIdColumn + 4) key += line.substr(kArchiveIdColumn + 4);
  return key;
}

Lines NewImportedLines(const Lines& local, const Lines& imported) {
  std::set<std::string> keys;
  for (const std::string& l : local) keys.insert(ArchiveRecordKey(l));
  Lines fresh;
  for (const std::string& l : imported)
    if (!l.empty() && !keys.count(ArchiveRecordKey(l))) fresh.push_back(l);
  return fresh;
}

ArchiveMerge MergeImportedArchive(const Lines& local, const Lines& imported) {
  ArchiveMerge merge;
  merge.lines = local;
  std::set<std::string> keys;
  std::vector<bool> used(10000, false);
  for (const std::string& l : local) {
    keys.insert(ArchiveRecordKey(l));
    const std::string_view id = ArchiveLineId(l);
    if (isArchiveId(id)) used[static_cast<size_t>(std::stoi(std::string(id)))] = true;
  }
  int next = 1;  // the smallest id that may be free
  for (const std::string& l : imported) {
    if (l.empty()) continue;
    if (!keys.insert(ArchiveRecordKey(l)).second) {
      ++merge.present;
      continue;
    }
    while (next <= 9999 && used[static_cast<size_t>(next)]) ++next;
    if (next > 9999) {
      ++merge.noFreeId;
      continue;
    }
    used[static_cast<size_t>(next)] = true;
    std::string line = l;
    if (line.size() < kArchiveIdColumn + 4) line.resize(kArchiveIdColumn + 4, ' ');
    line.replace(kArchiveIdColumn, 4, ZeroPadded(next, 4));
    merge.lines.push_back(line);
    ++merge.added;
  }
  return merge;
}

std::string ExchangeFileFailureText(const ExchangeFileFailure& failure) {
  const std::string line = std::to_string(failure.line);
  switch (failure.damage) {
    case ExchangeDamage::NotArchive:
      return Ru("Файл ") + failure.file + Ru(" не является архивом гороскопов: строка ") + line +
             Ru(" не читается как запись гороскопа.");
    case ExchangeDamage::NotAtlas:
      return Ru("Файл ") + failure.file + Ru(" не является списком населённых пунктов: строка ") + line +
             Ru(" не читается как строка атласа.");
    case ExchangeDamage::EmptyArchive:
      return Ru("Файл ") + failure.file + Ru(" не содержит ни одного гороскопа.");
    case ExchangeDamage::TooManyRecords:
      return Ru("Файл ") + failure.file + Ru(" содержит больше 9999 гороскопов: номеров архива на всех не хватит.");
    case ExchangeDamage::LocalArchive: return failure.localText;
    case ExchangeDamage::Busy: return ToCp1251(SharedFileBusyText(Utf8FromCp1251(failure.file)));
    case ExchangeDamage::NoFreeId:
      return Ru("В архиве гороскопов заняты все номера от 0001 до 9999: ни один из новых гороскопов (") +
             std::to_string(failure.records) +
             Ru(") не может быть добавлен. Освободите номера, удалив ненужные гороскопы из архива.");
    case ExchangeDamage::None: break;
  }
  if (failure.read == ReadFailure::None) return Ru("Не удалось записать файл ") + failure.file + ".";
  return Ru("Файл ") + failure.file + " " + ToCp1251(ReadFailureWords(failure.read)) + ".";
}

ImportList WriteImportList(const fs::path& importFolder, bool merge) {
  ImportList list;
  const fs::path importedArchive = ProgramFolder::resolveUnder(itemFolder(importFolder, ExchangeItem::Archive), kArchiveFileName);
  std::optional<Lines> lines = readImportedArchive(importedArchive, importFolder, list.failure);
  if (!lines) return list;
  if (merge) {
    const std::optional<Lines> local = readLocalArchive(importFolder, list.failure);
    if (!local) return list;
    lines = NewImportedLines(*local, *lines);
  }
  const fs::path target = ProgramFolder::path("DataBase.txt");
  if (!WriteLines(target, *lines)) {
    list.failure = {failureName(target, importFolder), ReadFailure::None};
    return list;
  }
  list.lines = std::move(*lines);
  return list;
}

Utf8Text ImportConfirmation(const ExchangeItems& items, bool merge) {
  Utf8Text text;
  if (std::any_of(items.begin(), items.end(), [](ExchangeItem i) { return i != ExchangeItem::Archive; }))
    text += "Указанные настройки программы Velmora будут изменены.\r\n";
  if (items.count(ExchangeItem::Archive) && merge)
    text += "Архив гороскопов будет дополнен новыми данными.\r\n";
  return text + "\r\n Продолжить импортирование?";
}

namespace {

// The new contents of the import, read and built before anything is written; a failure
// is kept in the result.
class ImportPlan {
 public:
  ImportPlan(const fs::path& importFolder, ImportResult& result) : importFolder_(importFolder), result_(result) {}

  // Plans a copy of one file; a missing source is skipped.
  bool copy(const fs::path& from, const fs::path& to) {
    if (!isPlainFile(from)) return true;
    const BytesRead read = ReadFileBytesTellingWhy(from);
    if (!read) {
      result_.failure = {failureName(from, importFolder_), read.failure};
      return false;
    }
    writes[to] = read.bytes;
    return true;
  }
  // Plans a copy of every file of a folder into the program's folder of that name.
  bool folder(const fs::path& from, const std::string& localFolder) {
    for (const auto& [file, safe] : folderFiles(from))
      if (!copy(file, ProgramFolder::path(localFolder + "\\" + safe))) return false;
    return true;
  }
  // Keeps the failure of a file and gives false, for `return plan.stop(...)`.
  bool stop(const fs::path& file, ReadFailure why) {
    result_.failure = {failureName(file, importFolder_), why};
    return false;
  }

  const fs::path& importFolder() const { return importFolder_; }
  ImportResult& result() { return result_; }
  std::map<fs::path, std::string> writes;
  // The targets that are settings files of the program folder, with their names.
  std::map<fs::path, std::string> settingsFiles;
  // A replacing import puts another archive in place: its ids name other charts.
  ArchiveWrite archiveWrite = ArchiveWrite::ChangedCharts;

 private:
  const fs::path& importFolder_;
  ImportResult& result_;
};

// The archive and the atlas are merged with what they hold now: no other copy of the
// program may change them until the merge is written. False when one is held elsewhere.
bool lockMergedFiles(const ExchangeItems& items, const fs::path& importFolder, ImportResult& result,
                     std::vector<std::unique_ptr<SharedFileLock>>& locks) {
  for (const auto& [item, file] : {std::pair{ExchangeItem::Archive, ArchivePath()},
                                   std::pair{ExchangeItem::Atlas, AtlasPath()}}) {
    if (!items.count(item)) continue;
    locks.push_back(std::make_unique<SharedFileLock>(file));
    if (!locks.back()->held()) {
      result.failure = {failureName(file, importFolder), ReadFailure::None, ExchangeDamage::Busy};
      return false;
    }
  }
  return true;
}

// A merge rewrites the local archive with the imported records it lacks. False when the
// import stops here (a failure, or the question whether to go on without the records that
// found no free id).
bool mergeArchive(ImportPlan& plan, const Lines& imported, const std::optional<Lines>& chosenLines,
                  bool acceptRecordsWithoutId, Lines& archive) {
  ImportResult& result = plan.result();
  const std::optional<Lines> local = readLocalArchive(plan.importFolder(), result.failure);
  if (!local) return false;
  ArchiveMerge merged = MergeImportedArchive(*local, chosenLines.value_or(imported));
  result.recordsAdded = merged.added;
  result.recordsPresent = merged.present;
  result.recordsWithoutId = merged.noFreeId;
  if (merged.noFreeId > 0 && merged.added == 0) {
    // Nothing can be added: no question whether to go on without the records.
    result.failure = {failureName(ArchivePath(), plan.importFolder()), ReadFailure::None, ExchangeDamage::NoFreeId};
    result.failure.records = merged.noFreeId;
    return false;
  }
  if (merged.noFreeId > 0 && !acceptRecordsWithoutId) {
    result.idsRunOut = true;
    return false;
  }
  archive = std::move(merged.lines);
  return true;
}

// A replacing import takes the imported records. Two lines with one id would be dropped
// together by the next save or deletion: a repeated id, or one that is no four-digit
// number (it would name files), gets a free one. False when no free id is left.
bool renumberedImport(ImportPlan& plan, const fs::path& importedArchive, const Lines& imported, Lines& archive) {
  ImportResult& result = plan.result();
  for (const std::string& l : imported)
    if (!l.empty()) archive.push_back(l);
  result.recordsRenumbered = RenumberRepeatedIds(archive);
  if (result.recordsRenumbered < 0) {
    result.failure = {failureName(importedArchive, plan.importFolder()), ReadFailure::None,
                      ExchangeDamage::TooManyRecords};
    return false;
  }
  result.recordsReplaced = static_cast<int>(archive.size());
  return true;
}

// The archive of the import, merged or replacing. False when the import stops.
bool planArchive(ImportPlan& plan, const fs::path& sub, bool merge, const std::optional<Lines>& chosenLines,
                 bool acceptRecordsWithoutId) {
  ImportResult& result = plan.result();
  const fs::path importedArchive = ProgramFolder::resolveUnder(sub, kArchiveFileName);
  if (!isPlainFile(importedArchive)) return true;
  const std::optional<Lines> imported = readImportedArchive(importedArchive, plan.importFolder(), result.failure);
  if (!imported) return false;
  Lines archive;
  bool ok = true;
  if (merge) {
    // A replacing import does not read the local archive (a damaged one is replaced, its
    // bytes kept under Reserve).
    if (!mergeArchive(plan, *imported, chosenLines, acceptRecordsWithoutId, archive)) return false;
  } else {
    if (!renumberedImport(plan, importedArchive, *imported, archive)) return false;
    plan.archiveWrite = ArchiveWrite::OtherArchive;
    // The rectification and note files of the imported charts come with them.
    ok = plan.folder(ProgramFolder::resolveUnder(sub, "Rectif"), "Rectif") && plan.folder(ProgramFolder::resolveUnder(sub, Ru("Заметки")), Ru("ЗАМЕТКИ"));
  }
  result.archive = true;
  plan.writes[ArchivePath()] = JoinLines(archive);
  return ok;
}

// The atlas: the imported places added to the local ones, sorted. False when the import stops.
bool planAtlas(ImportPlan& plan, const fs::path& sub) {
  ImportResult& result = plan.result();
  const fs::path importedAtlas = ProgramFolder::resolveUnder(sub, kAtlasFileName);
  if (!isPlainFile(importedAtlas)) return true;
  const LinesRead imported = ReadLinesTellingWhy(importedAtlas);
  if (!imported) return plan.stop(importedAtlas, imported.failure);
  if (const int bad = FirstBadAtlasLine(imported.lines)) {
    result.failure = {failureName(importedAtlas, plan.importFolder()), ReadFailure::None, ExchangeDamage::NotAtlas, bad};
    return false;
  }
  const LinesRead local = readForRewrite(AtlasPath());
  if (!local) return plan.stop(AtlasPath(), local.failure);
  Lines atlas = local.lines;
  std::set<std::string> known(local.lines.begin(), local.lines.end());
  for (const std::string& l : imported.lines)
    if (known.insert(l).second) atlas.push_back(l);
  std::stable_sort(atlas.begin(), atlas.end(),
                   [](const std::string& a, const std::string& b) { return RussianLessThan(a, b); });
  // The record of the user's own lines follows the atlas (and is written before it: "R" < "c").
  plan.writes[AtlasAdditionsPath(ProgramFolder::root())] = JoinLines(AtlasLinesBeyondReserve(ProgramFolder::root(), atlas));
  plan.writes[AtlasPath()] = JoinLines(atlas);
  return true;
}

// One item of the import. False when the import stops.
bool planItem(ImportPlan& plan, ExchangeItem item, bool merge, const std::optional<Lines>& chosenLines,
              bool acceptRecordsWithoutId) {
  const fs::path sub = itemFolder(plan.importFolder(), item);
  switch (item) {
    case ExchangeItem::Archive: return planArchive(plan, sub, merge, chosenLines, acceptRecordsWithoutId);
    case ExchangeItem::Orbs:
    case ExchangeItem::AspectPalette:
    case ExchangeItem::ChartDesign:
    case ExchangeItem::HouseSystems:
    case ExchangeItem::ActualSettings:
    case ExchangeItem::HorarySettings: {
      bool ok = true;
      for (const auto& [local, name] : itemFiles(item)) {
        ok = ok && plan.copy(ProgramFolder::resolveUnder(sub, name), ProgramFolder::path(local));
        plan.settingsFiles[ProgramFolder::path(local)] = local;
      }
      return ok;
    }
    case ExchangeItem::Atlas: return planAtlas(plan, sub);
    case ExchangeItem::Texts:
    case ExchangeItem::Dictionaries: {
      // Export writes the files into a folder of the item's own name ("Texts",
      // "Dictionary") inside the item's sub-folder.
      const auto [localFolder, name] = itemFolders(item).front();
      return plan.folder(ProgramFolder::resolveUnder(sub, name), localFolder);
    }
  }
  return true;
}

// Writes the plan: the user's files that are about to change are kept under Reserve first.
bool writePlanned(ImportPlan& plan, SettingsFileWriter& settings) {
  ImportResult& result = plan.result();
  const std::string stamp =
      QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss").toStdString();
  const fs::path backup = ProgramFolder::path(Ru("Reserve\\Импорт ") + stamp);
  std::error_code ec;
  for (const auto& [target, bytes] : plan.writes) {
    if (!isPlainFile(target)) continue;
    const BytesRead old = ReadFileBytesTellingWhy(target);
    if (!old) return plan.stop(target, old.failure);
    if (old.bytes == bytes) continue;
    const fs::path kept = backup / target.lexically_relative(ProgramFolder::root());
    fs::create_directories(kept.parent_path(), ec);
    if (!WriteFileAtomic(kept, old.bytes)) return plan.stop(kept, ReadFailure::None);
    result.backupFolder = backup;
  }
  for (const auto& [target, bytes] : plan.writes) {
    fs::create_directories(target.parent_path(), ec);
    // The charts a replacing import drops are the program's own deletion, by the user's word.
    const auto setting = plan.settingsFiles.find(target);
    const bool written = target == ArchivePath()                ? WriteArchive(SplitLines(bytes), plan.archiveWrite)
                         : setting != plan.settingsFiles.end() ? settings.writeSettingsFile(setting->second, bytes)
                                                                : WriteFileAtomic(target, bytes);
    if (!written) return plan.stop(target, ReadFailure::None);
    result.partlyWritten = true;
  }
  result.partlyWritten = false;
  return true;
}

}  // namespace

ImportResult RunImport(const fs::path& importFolder, const ExchangeItems& items, bool merge,
                       SettingsFileWriter& settings, const std::optional<Lines>& chosenLines,
                       bool acceptRecordsWithoutId) {
  ImportResult result;
  // Every new content is read and built first; nothing is written until all of it is.
  ImportPlan plan(importFolder, result);
  std::vector<std::unique_ptr<SharedFileLock>> locks;
  if (!lockMergedFiles(items, importFolder, result, locks)) return result;
  for (ExchangeItem item : items)
    if (!planItem(plan, item, merge, chosenLines, acceptRecordsWithoutId)) return result;
  if (!writePlanned(plan, settings)) return result;
  result.ok = true;
  return result;
}

std::string ImportSummaryText(const ImportResult& r) {
  std::string text = Ru("Архивы и настройки успешно импортированы.");
  if (!r.archive) return text;
  if (r.recordsReplaced > 0) {
    text += Ru("\nАрхив гороскопов заменён импортируемым; в нём ") + charts(r.recordsReplaced) + ".";
    if (r.recordsRenumbered > 0)
      text += Ru("\nПолучили свободный номер вместо повторявшегося: ") + charts(r.recordsRenumbered) + ".";
    return text;
  }
  text += Ru("\nДобавлено в архив: ") + charts(r.recordsAdded) + Ru(".\nПропущено как уже имеющиеся в архиве: ") +
          charts(r.recordsPresent) + ".";
  if (r.recordsWithoutId > 0)
    text += Ru("\nНе добавлено из-за отсутствия свободных номеров: ") + charts(r.recordsWithoutId) + ".";
  return text;
}

std::string IdsRunOutQuestion(const ImportResult& r) {
  return Ru("Свободных номеров в архиве гороскопов (от 0001 до 9999) хватает не на все новые записи.\n"
            "Будет добавлено: ") +
         charts(r.recordsAdded) + Ru(";\nне будет добавлено: ") + charts(r.recordsWithoutId) +
         Ru(".\n\nПродолжить импортирование?");
}

}  // namespace vm
