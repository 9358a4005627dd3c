#include "core/sharedfilelock.h"

#include <QLockFile>
#include <QString>
#include <map>

namespace vm {
namespace {

// The locks this program holds, by lock file, with how many holders share each.
std::map<std::string, int>& heldHere() {
  static std::map<std::string, int> held;
  return held;
}

}  // namespace

std::chrono::milliseconds& SharedFileWait() {
  static std::chrono::milliseconds wait{10000};
  return wait;
}

SharedFileLock::SharedFileLock(const std::filesystem::path& file) {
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
  if (lock->tryLock(static_cast<int>(SharedFileWait().count()))) {
    lock_ = std::move(lock);
  } else if (lock->error() == QLockFile::LockFailedError) {
    return;  // the other copy holds it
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
