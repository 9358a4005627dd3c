#pragma once
// The lock that copies of the program working on one program folder take around every
// read-change-write of a file they share (the archive, the atlas, a time-region file):
// without it a change the other copy writes between the read and the write is lost. The
// lock is a file beside the shared one, "<file>~velmora.lock", removed when released; one
// left by a copy that ended is taken over, and so is one that names no process at all (its
// maker ended between making it and writing its number) once it is older than
// kOwnerlessLockAge. A lock naming a process on another computer (a folder shared between
// computers, a container restarted under another name) cannot be checked from here: it is
// never taken over unasked; once it has held the wait, or is older than it, the decision
// set by the program (the window kit's question) is asked whether to take it over, telling
// whose lock it is and since when. Within one program the lock of a file may be
// taken again while held (a rewrite that calls another). When no lock file can be made at
// all (a full disk, no write access), the change goes on and its own write tells.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/utf8text.h"

class QLockFile;

namespace vm {

// How long a change waits for the other copy to finish its own, unless the owner of the
// change hands in another wait: 10 seconds.
inline constexpr std::chrono::milliseconds kSharedFileWait{10000};

// How old a lock file naming no process must be before it is taken over: far longer than the
// moment between making a lock file and writing its number, 2 seconds.
inline constexpr std::chrono::milliseconds kOwnerlessLockAge{2000};

// The owner of a lock this copy cannot check: a process of another computer.
struct ForeignLockOwner {
  std::filesystem::path file;  // the file the lock guards
  std::string host;            // the computer's name, as the owner wrote it
  long long process = 0;       // its process number there
  std::string program;         // its program name
  std::string since;           // when the lock was taken, "dd.MM.yyyy hh:mm:ss"; "" when unknown
};
// Whether a lock of another computer is taken over: true to take it over.
using ForeignLockDecision = std::function<bool(const ForeignLockOwner&)>;
// Sets the decision every lock of the program asks (the shell's question at start; a test's
// answer); none set, such a lock is never taken over. Gives the one set before.
ForeignLockDecision SetForeignLockDecision(ForeignLockDecision decide);
// The question (UTF-8): which file, whose lock it is and since when, what taking it over means.
Utf8Text ForeignLockQuestion(const ForeignLockOwner& owner);

class SharedFileLock {
 public:
  // Takes the lock of the file, waiting at most `wait` for the other copy.
  explicit SharedFileLock(const std::filesystem::path& file, std::chrono::milliseconds wait = kSharedFileWait);
  ~SharedFileLock();
  SharedFileLock(const SharedFileLock&) = delete;
  SharedFileLock& operator=(const SharedFileLock&) = delete;

  // False when the other copy held the file beyond the wait: nothing may be changed then.
  bool held() const { return held_; }

 private:
  std::string key_;
  std::unique_ptr<QLockFile> lock_;  // set while this object took the lock file itself
  bool held_ = false;
};

// What a read-change-write of a shared file came to.
enum class SharedRewrite {
  Done,    // read, changed and written
  Failed,  // the file could not be read or written, or held what the change cannot carry: left as it was
  Busy,    // the other copy of the program held the file beyond the wait: left as it was
  Changed,  // a record to change is no longer the one read (the other copy changed it): left as it was
};

// The message of a change given up because the other copy held the file (UTF-8): which file,
// that nothing was written or lost, and to try again.
Utf8Text SharedFileBusyText(const Utf8Text& fileName);

}  // namespace vm
