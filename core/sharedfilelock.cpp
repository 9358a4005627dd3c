#include "core/sharedfilelock.h"

#include <QLockFile>
#include <QString>
#include <algorithm>
#include <map>
#include <system_error>

namespace vm {
namespace {

// The locks this program holds, by lock file, with how many holders share each.
std::map<std::string, int>& heldHere() {
  static std::map<std::string, int> held;
  return held;
}

// How often a wait looks whether the lock file holds an owner at all.
constexpr std::chrono::milliseconds kOwnerlessCheck{250};

// A lock file that names no process (empty or unreadable: its maker was ended between making
// it and writing its number) and older than any write of it takes: no one holds it.
bool ownerlessAndOld(const std::filesystem::path& lockPath) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(lockPath, ec);
  if (ec || std::filesystem::file_time_type::clock::now() - written < kOwnerlessLockAge) return false;
  QLockFile probe(QString::fromStdString(lockPath.string()));
  qint64 pid = 0;
  QString host, app;
  return !probe.getLockInfo(&pid, &host, &app) || pid <= 0;
}

}  // namespace

SharedFileLock::SharedFileLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  std::filesystem::path lockPath = file;
  lockPath += "~velmora.lock";
  key_ = lockPath.string();
  if (auto it = heldHere().find(key_); it != heldHere().end()) {
    ++it->second;
    held_ = true;
    return;
  }
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(key_));
  // A holder is never taken for stale while its process runs, however long it holds;
  // QLockFile takes over the lock of a process that ended.
  lock->setStaleLockTime(0);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (lock->tryLock(static_cast<int>(std::clamp<long long>(left.count(), 0, kOwnerlessCheck.count())))) {
      lock_ = std::move(lock);
      break;
    }
    if (lock->error() != QLockFile::LockFailedError) break;
    if (ownerlessAndOld(lockPath)) {
      std::error_code ec;
      std::filesystem::remove(lockPath, ec);
      continue;
    }
    if (left.count() <= 0) return;  // the other copy holds it
  }
  // A lock file that cannot be made at all (a full disk, a folder without write access)
  // keeps nothing from the change, whose own write then says what fails.
  heldHere()[key_] = 1;
  held_ = true;
}

SharedFileLock::~SharedFileLock() {
  if (!held_) return;
  auto it = heldHere().find(key_);
  if (it != heldHere().end() && --it->second > 0) return;
  if (it != heldHere().end()) heldHere().erase(it);
  if (lock_) lock_->unlock();
}

Utf8Text SharedFileBusyText(const Utf8Text& fileName) {
  return "Файл " + fileName +
         " сейчас изменяет другая копия программы, открытая в этой же папке. Изменение не записано, "
         "ничего не потеряно: повторите его через несколько секунд.";
}

}  // namespace vm
