#pragma once
// Export and import of the archive, the atlas and the settings through one folder
// "Velmora.set": each of the ten items has a sub-folder named by its caption. Only the
// files the items name are copied; names read from outside become paths only through
// safePathComponent, and before the import replaces anything of the user's, the files it
// replaces are copied into a folder of their own under Reserve.
#include "core/textfile.h"
#include "core/utf8text.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vm {

enum class ExchangeItem {
  Archive,         // "Архив гороскопов": DataBase.dat, notes and rectification lists
  Orbs,            // "Орбисы аспектов": the per-kind settings files
  AspectPalette,   // "Палитра аспектов": ZR
  ChartDesign,     // "Дизайн гороскопа": Design
  HouseSystems,    // "Системы домов": Z, ZH
  ActualSettings,  // "Установки актуального гороскопа": Actual
  Atlas,           // "Список населённых пунктов": cities.dat
  Texts,           // "Тексты интерпретации": every file of Texts
  Dictionaries,    // "Словари озвучивания текстов": every file of Dictionary
  HorarySettings,  // "Установки хорарного гороскопа": Findset, Horset, Strength
};
inline constexpr int kExchangeItemCount = 10;
using ExchangeItems = std::set<ExchangeItem>;

inline constexpr const char* kExchangeFolderName = "Velmora.set";

// The caption of an item, which is also its sub-folder's name (spelled in UTF-8 on disk).
Utf8Literal ExchangeItemCaption(ExchangeItem item);
std::filesystem::path ExchangeItemFolderName(ExchangeItem item);
ExchangeItems AllExchangeItems();

enum class ExportResult {
  NothingChosen,  // "Выберите нужные пункты."
  FolderExists,   // the chosen folder already holds Velmora.set
  Failed,         // a folder or file could not be written
  Done,           // "Архивы и настройки сохранены в указанной директории."
};
// Creates Velmora.set in the folder and copies the items into it; missing sources are
// skipped.
ExportResult ExportSettingsTo(const std::filesystem::path& folder, const ExchangeItems& items);

// The items whose data the Velmora.set folder holds.
ExchangeItems PresentImportItems(const std::filesystem::path& importFolder);

// An archive line without its event marker and its id: equal records share it.
std::string ArchiveRecordKey(const std::string& line);
// The imported lines whose record the local archive lacks, in their order.
Lines NewImportedLines(const Lines& local, const Lines& imported);

// The local archive with the imported lines appended under the smallest free ids.
struct ArchiveMerge {
  Lines lines;       // the local lines, then the added ones
  int added = 0;     // records appended
  int present = 0;   // records the archive held already (or repeats among the imported)
  int noFreeId = 0;  // new records left out: every id from 0001 to 9999 was taken
};
ArchiveMerge MergeImportedArchive(const Lines& local, const Lines& imported);

// What the import or its list found wrong with a file.
enum class ExchangeDamage {
  None,            // the file was read, or could not be (see ReadFailure)
  NotArchive,      // a line of an imported archive is no archive line
  NotAtlas,        // a line of an imported atlas is no atlas line
  EmptyArchive,    // an imported archive without a single record
  TooManyRecords,  // an imported archive that is to replace the local one holds more
                   // records than there are ids
  LocalArchive,    // the program's own DataBase.dat is damaged or holds an id twice
  NoFreeId,        // a merge whose new records find no free id at all: nothing can be added
  Busy,            // another copy of the program held the file beyond the wait
};
// The file an import or its list stopped at, and why.
struct ExchangeFileFailure {
  ExchangeFileFailure() = default;
  ExchangeFileFailure(std::string file, ReadFailure read, ExchangeDamage damage = ExchangeDamage::None, int line = 0)
      : file(std::move(file)), read(read), damage(damage), line(line) {}
  // Windows-1251: a file of the program folder by its name there ("DataBase.dat"), an
  // imported one by its path from the exchange folder ("Velmora.set\Архив гороскопов\…");
  // empty when nothing failed.
  std::string file;
  ReadFailure read = ReadFailure::None;  // why it gave nothing; None when it was not written
  ExchangeDamage damage = ExchangeDamage::None;
  int line = 0;           // the first bad line (1-based) of a damaged file
  int records = 0;        // NoFreeId: the new records that cannot be added
  std::string localText;  // LocalArchive: what is wrong with it (Windows-1251)
  explicit operator bool() const { return !file.empty(); }
};
// The message of a failure (Windows-1251): "Файл … не найден.", "Файл … не удается
// прочитать.", "Не удалось записать файл …." or what makes the file no archive or atlas.
std::string ExchangeFileFailureText(const ExchangeFileFailure& failure);

// DataBase.txt for the archive window: the imported DataBase.dat, or with merging only its
// new records.
struct ImportList {
  Lines lines;                  // as written to DataBase.txt
  ExchangeFileFailure failure;  // the file that could not be read or written; lines then empty
  explicit operator bool() const { return !failure; }
};
[[nodiscard]] ImportList WriteImportList(const std::filesystem::path& importFolder, bool merge);

// The question asked before the import, "\r\n" between lines.
Utf8Text ImportConfirmation(const ExchangeItems& items, bool merge);

struct ImportResult {
  bool ok = false;
  std::filesystem::path backupFolder;  // empty when nothing of the user's was replaced
  bool archive = false;                // the archive item was imported
  int recordsAdded = 0;                // merged archive records
  int recordsPresent = 0;              // merged records skipped: the archive holds them
  int recordsWithoutId = 0;            // new records for which no id was free
  int recordsReplaced = 0;             // records of an archive that replaced the local one
  int recordsRenumbered = 0;           // ... of them given a free id (theirs repeated)
  // Not ok, nothing changed: recordsWithoutId of the new records find no free id; the
  // import goes on without them only when asked again with acceptRecordsWithoutId. When not
  // one of them finds an id the import is refused instead (failure NoFreeId).
  bool idsRunOut = false;
  bool partlyWritten = false;   // failed after some files had been replaced
  ExchangeFileFailure failure;  // when not ok: the file it stopped at
};
// Where the import puts the settings files of the program folder (Z, ZH, ZR, Design,
// Actual, the orb sets, FINDSET, HORSET, STRENGTH): the shell's settings values, which take
// each file's lines as its new value and write the file.
class SettingsFileWriter {
 public:
  virtual ~SettingsFileWriter() = default;
  // The settings file of that name (a name of the program folder) written with these bytes,
  // as they came; false when it could not be written.
  virtual bool writeSettingsFile(const std::string& name, const std::string& bytes) = 0;
};

// Imports the items in table order. `chosenLines` are the imported archive lines the user
// chose in the archive window (every line when not given). The user's files that would be
// replaced are copied under Reserve first; a failure there stops before anything changes.
// Imported archives and atlases are read with the program's own line checks: a file that
// is not one changes nothing. Replacing the archive gives a repeated id a free one. The
// archive and the atlas are locked against another copy of the program from their read to
// their write. The settings files go through `settings`.
ImportResult RunImport(const std::filesystem::path& importFolder, const ExchangeItems& items,
                       bool merge, SettingsFileWriter& settings, const std::optional<Lines>& chosenLines = std::nullopt,
                       bool acceptRecordsWithoutId = false);
// What an import did (Windows-1251, "\n" between lines): the success line, then the
// archive's counts when it was imported.
std::string ImportSummaryText(const ImportResult& result);
// The question before an import that cannot add every new record (Windows-1251).
std::string IdsRunOutQuestion(const ImportResult& result);

}  // namespace vm
