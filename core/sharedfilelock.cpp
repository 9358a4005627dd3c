#include "core/sharedfilelock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QSysInfo>
#include <algorithm>
#include <map>
#include <optional>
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

ForeignLockDecision& foreignLockDecision() {
  static ForeignLockDecision decide;
  return decide;
}

// The owner of a lock file that names a process of another computer; nothing for this
// computer's processes (QLockFile checks those), an unreadable file or one naming none.
std::optional<ForeignLockOwner> foreignOwner(const std::filesystem::path& file, const std::filesystem::path& lockPath) {
  QLockFile probe(QString::fromStdString(lockPath.string()));
  qint64 pid = 0;
  QString host, app;
  if (!probe.getLockInfo(&pid, &host, &app) || pid <= 0 || host.isEmpty() || host == QSysInfo::machineHostName())
    return std::nullopt;
  const QFileInfo info(QString::fromStdString(lockPath.string()));
  const QDateTime written = info.lastModified();
  return ForeignLockOwner{file, host.toStdString(), pid, app.toStdString(),
                          written.isValid() ? written.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toStdString()
                                            : std::string()};
}

// How long the lock file has stood.
std::chrono::milliseconds lockAge(const std::filesystem::path& lockPath) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(lockPath, ec);
  if (ec) return std::chrono::milliseconds(0);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::filesystem::file_time_type::clock::now() - written);
}

}  // namespace

ForeignLockDecision SetForeignLockDecision(ForeignLockDecision decide) {
  std::swap(foreignLockDecision(), decide);
  return decide;
}

Utf8Text ForeignLockQuestion(const ForeignLockOwner& owner) {
  return "Файл " + Utf8Text(owner.file.filename().string()) + " заблокирован копией программы" +
         (owner.program.empty() ? Utf8Text() : " «" + Utf8Text(owner.program) + "»") + " на другом компьютере «" +
         Utf8Text(owner.host) + "» (процесс " + Utf8Text(std::to_string(owner.process)) + ")" +
         (owner.since.empty() ? Utf8Text() : ", блокировка поставлена " + Utf8Text(owner.since)) +
         ". Проверить отсюда, работает ли та копия, нельзя.\n\nЕсли она закрыта (компьютер выключен, контейнер "
         "перезапущен под другим именем), снимите блокировку: изменение будет записано. Если та копия ещё "
         "работает с этой папкой, не снимайте: её изменения файла могут потеряться.\n\nСнять блокировку?";
}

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
  bool asked = false;  // the decision is asked once a lock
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
    // A lock of another computer's process: held beyond the wait (or older than it
    // already), the decision takes it over or gives the change up at once.
    if (!asked && foreignLockDecision()) {
      if (const auto owner = foreignOwner(file, lockPath); owner && (left.count() <= 0 || lockAge(lockPath) >= wait)) {
        asked = true;
        if (!foreignLockDecision()(*owner)) return;
        std::error_code ec;
        std::filesystem::remove(lockPath, ec);
        continue;
      }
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
