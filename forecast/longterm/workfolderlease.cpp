#include "forecast/longterm/workfolderlease.h"

#include "forecast/longterm/longtermfiles.h"

#include <QLockFile>
#include <QString>

namespace vm {
namespace {

std::optional<std::string>& currentHolder() {
  static std::optional<std::string> holder;
  return holder;
}

}  // namespace

WorkFolderLease::~WorkFolderLease() { release(); }

bool WorkFolderLease::take(const std::string& runName) {
  if (lock_) return true;
  if (currentHolder()) return false;
  std::error_code ec;
  std::filesystem::create_directories(WorkFolderPath(), ec);
  if (ec) return false;
  auto lock = std::make_unique<QLockFile>(
      QString::fromStdString((WorkFolderPath() / ".lock").string()));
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

std::optional<std::string> WorkFolderLease::holder() { return currentHolder(); }

std::string WorkFolderLease::busyMessage() {
  const auto h = holder();
  return " Рабочая папка DOLUT занята: идёт " + (h ? *h : std::string("расчёт другой копии программы")) +
         ".  \r\n Дождитесь его окончания или отмените его.  ";
}

}  // namespace vm
