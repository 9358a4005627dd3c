#pragma once
// The work folder of one benchmark run: a new folder under the temporary folder named
// "velmora-bench-<what>-" and six characters no other run has, removed with everything in
// it when the run ends, so that runs at the same time never delete each other's files.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>

namespace vm::bench {

class WorkFolder {
 public:
  explicit WorkFolder(const char* what)
      : dir_(QDir::tempPath() + QStringLiteral("/velmora-bench-") + QString::fromUtf8(what) + QStringLiteral("-XXXXXX")) {}
  // False when the folder could not be made.
  bool made() const { return dir_.isValid(); }
  std::filesystem::path path() const { return std::filesystem::path(dir_.path().toStdString()); }

 private:
  QTemporaryDir dir_;
};

}  // namespace vm::bench
