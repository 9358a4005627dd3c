/*
 * Holds the folder through two marks: a process-wide holder name, checked before the disk is
 * touched, and a lock file. take() sets the name once the file is locked and release() clears
 * both, so a refused lease leaves another run's name alone.
 */
#include "forecast/longterm/workfolderlease.h"

#include "forecast/longterm/longtermfiles.h"

#include <QLockFile>
#include <QString>

namespace vm {
namespace {

std::optional<Utf8Text>& currentHolder() {
  static std::optional<Utf8Text> holder;
  return holder;
}

}  // namespace

WorkFolderLease::~WorkFolderLease() { release(); }

bool WorkFolderLease::take(const Utf8Text& runName) {
  if (lock_) return true;
  if (currentHolder()) return false;
  std::error_code ec;
  std::filesystem::create_directories(WorkFolderPath(), ec);
  if (ec) return false;
  auto lock = std::make_unique<QLockFile>(
      QString::fromStdString((WorkFolderPath() / ".lock").string()));
  // With a stale time of 0 QLockFile does not judge a lock stale by its age, so a long run keeps
  // it.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  currentHolder() = runName;
  return true;
}

void WorkFolderLease::release() {
  if (!lock_) return;
  lock_->unlock();
  lock_.reset();
  currentHolder().reset();
}

std::optional<Utf8Text> WorkFolderLease::holder() { return currentHolder(); }

Utf8Text WorkFolderLease::busyMessage() {
  const auto h = holder();
  return " Рабочая папка DOLUT занята: идёт " + (h ? *h : Utf8Text("расчёт другой копии программы")) +
         ".  \n Дождитесь его окончания или отмените его.  ";
}

}  // namespace vm
