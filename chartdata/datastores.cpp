#include "chartdata/datastores.h"

#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "chartdata/archivereserve.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionoffset.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

StoreState fileState(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return ec ? StoreState::Unreadable : StoreState::Missing;
  if (!fs::is_regular_file(path, ec)) return StoreState::Unreadable;
  std::ifstream in(path, std::ios::binary);
  return in ? StoreState::Ready : StoreState::Unreadable;
}

StoreState folderState(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return ec ? StoreState::Unreadable : StoreState::Missing;
  if (!fs::is_directory(path, ec)) return StoreState::Unreadable;
  fs::directory_iterator listing(path, ec);
  return ec ? StoreState::Unreadable : StoreState::Ready;
}

}  // namespace

StoreState DataStoreState(DataStore store) {
  switch (store) {
    case DataStore::Atlas: return fileState(AtlasPath());
    case DataStore::Archive: return fileState(ArchivePath());
    case DataStore::TimeRegions: return folderState(ProgramFolder::path("TR"));
  }
  return StoreState::Ready;
}

Utf8Text DataStoreMessage(DataStore store, StoreState state) {
  if (state == StoreState::Ready) return {};
  const bool missing = state == StoreState::Missing;
  switch (store) {
    case DataStore::Atlas:
      return missing ? Utf8Text("Не найден атлас населённых пунктов (файл cities.dat в папке программы).\n"
                       "Список мест пуст. Скопируйте файл из папки Reserve или установите "
                       "программу заново.")
                     : Utf8Text("Не удаётся прочитать атлас населённых пунктов (файл cities.dat).\n"
                                "Файл оставлен как есть. Проверьте права доступа к нему.");
    case DataStore::Archive:
      return missing ? Utf8Text("Не найден архив гороскопов (файл DataBase.dat в папке программы).\n"
                                "Гороскопы не могут быть сохранены, пока архива нет.")
                     : Utf8Text("Не удаётся прочитать архив гороскопов (файл DataBase.dat).\n"
                       "Файл оставлен как есть; гороскопы не будут сохраняться в него, пока "
                       "он недоступен. Проверьте права доступа к нему.");
    case DataStore::TimeRegions:
      return missing ? Utf8Text("Не найдена папка TR с таблицами часовых зон.\n"
                       "Местное время не может быть переведено в гринвичское автоматически: "
                       "вводите время по GMT или установите программу заново.")
                     : Utf8Text("Не удаётся прочитать папку TR с таблицами часовых зон.\n"
                       "Местное время не может быть переведено в гринвичское автоматически. "
                       "Проверьте права доступа к папке.");
  }
  return {};
}

std::vector<Utf8Text> DataStoreProblems(const LivePlaceRegion& live) {
  std::vector<Utf8Text> out;
  for (DataStore s : {DataStore::Atlas, DataStore::Archive, DataStore::TimeRegions}) {
    const StoreState state = DataStoreState(s);
    Utf8Text text = DataStoreMessage(s, state);
    // An archive that reads may still be damaged (random bytes, a line cut short) or hold
    // an id twice: that is named too, and the file is left as it is.
    if (s == DataStore::Archive && state == StoreState::Ready) {
      const LinesRead archive = ReadArchiveTellingWhy();
      text = archive ? ArchiveDamageMessage(archive.lines) : Utf8Text();
      // Charts gone from a file that reads (emptied, cut after a whole line) are named too.
      if (archive && text.empty()) text = ArchiveLossMessage(ProgramFolder::root(), archive.lines);
    }
    // A damaged reserve atlas is never merged into the atlas or copied over it: say so.
    if (s == DataStore::Atlas) {
      const Utf8Text reserve = ReserveAtlasDamageMessage();
      if (!reserve.empty()) text += (text.empty() ? Utf8Text() : Utf8Text("\n")) + reserve;
    }
    // The live chart at start takes the region of its place: a damaged file would show local
    // time equal to universal time without a word.
    if (s == DataStore::TimeRegions && state == StoreState::Ready && live.table && live.table->damaged())
      text = Utf8FromCp1251(TimeRegionDamageText(live.name, live.table->damagedLine())) +
             "\nМестное время в этой зоне не определяется, пока файл не исправлен или не "
             "восстановлен (окно «Параметры времени», резервная копия).";
    if (!text.empty()) out.push_back(std::move(text));
  }
  return out;
}

}  // namespace vm
