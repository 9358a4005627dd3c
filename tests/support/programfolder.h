#pragma once
// A program folder of a test's own: a temporary folder made the program folder while the
// object lives (the folder before it is put back afterwards), with shipped files copied in
// from data/; and the birth records the fixtures keep in its archive.
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace vm::testsupport {

class TemporaryProgramFolder {
 public:
  TemporaryProgramFolder() : saved_(ProgramFolder::root()), root_(dir_.path().toStdString()) {
    if (dir_.isValid()) ProgramFolder::setRoot(root_);
  }
  ~TemporaryProgramFolder() { ProgramFolder::setRoot(saved_); }
  TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
  TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

  bool valid() const { return dir_.isValid(); }
  const std::filesystem::path& root() const { return root_; }
  // Copies files of the shipped data folder (paths relative to it, '/' between folders)
  // to the same places in this folder.
  void copyShipped(std::initializer_list<const char*> files) const {
    const std::filesystem::path data = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
    for (const char* f : files) {
      std::filesystem::create_directories((root_ / f).parent_path());
      std::filesystem::copy_file(data / f, root_ / f);
    }
  }
  // The lines of a file of the folder; none when it cannot be read.
  Lines read(const std::string& relative) const {
    return ReadLinesOrDefaults(ProgramFolder::path(relative));
  }

 private:
  QTemporaryDir dir_;
  std::filesystem::path saved_, root_;
};

// A birth record: name and place in UTF-8, the moment in universal time, the place on Earth
// (south and west negative), the archive id and what the record is.
inline ChartData BirthRecord(const char* name, const CivilDateTime& moment, const EarthPlace& coordinates,
                             const char* place, const char* archiveId, RecordKind kind) {
  ChartData c;
  c.name = Ru(name);
  c.moment = moment;
  c.coordinates = coordinates;
  c.place = Ru(place);
  c.archiveId = archiveId;
  c.recordKind = kind;
  return c;
}

// The archive line of a chart known by its name (as given), year and id, at the place
// "Place"; the other fields keep their defaults.
inline std::string ArchiveRecordLine(const std::string& name, int year, const std::string& id) {
  ChartData c;
  c.name = name;
  c.moment.year = year;
  c.place = "Place";
  c.archiveId = id;
  return FormatArchiveLine(c);
}

}  // namespace vm::testsupport
