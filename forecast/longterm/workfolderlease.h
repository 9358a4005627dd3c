#pragma once
// The scratch folder DOLUT, whose numbered files the long-term forecast, the month
// forecast and the rectification all write: one run at a time holds it. A lease is held
// inside the program and, through a lock file in the folder, against a second copy of the
// program started in the same program folder.
#include "core/utf8text.h"

#include <memory>
#include <optional>
#include <string>

#include <QLockFile>

namespace vm {

class WorkFolderLease {
 public:
  WorkFolderLease() = default;
  ~WorkFolderLease();
  WorkFolderLease(const WorkFolderLease&) = delete;
  WorkFolderLease& operator=(const WorkFolderLease&) = delete;

  // Makes DOLUT when it is missing and takes it for the named run (shown to a run refused
  // meanwhile). False when another run holds it or the folder cannot be made.
  bool take(const Utf8Text& runName);
  void release();
  bool held() const { return lock_ != nullptr; }

  // The run holding the folder in this program, if any.
  static std::optional<Utf8Text> holder();
  // The Russian message a refused run shows.
  static Utf8Text busyMessage();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace vm
