#include "core/textfile.h"

#include "core/filestamp.h"
#include "core/keptfiles.h"

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vm {

BytesRead ReadFileBytesTellingWhy(const std::filesystem::path& path) {
  BytesRead r;
  CountFileAsked(path);
  // A file that has not changed since it was read or written is not read again.
  const std::optional<FileStamp> stamp = FileStampOf(path);
  if (stamp) {
    if (std::optional<std::string> bytes = KeptFileBytes(path, *stamp)) {
      r.bytes = std::move(*bytes);
      return r;
    }
  }
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    r.failure = ReadFailure::Missing;
    return r;
  }
  r.failure = ReadFailure::Unreadable;
  // A folder in the file's place opens on some systems and reads as nothing: not a file.
  if (std::filesystem::is_directory(status)) return r;
  std::ifstream in(path, std::ios::binary);
  if (!in) return r;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return r;
  CountFileReadFromDisk(path);
  if (stamp && FileStampOf(path) == stamp) KeepReadBytes(path, *stamp, bytes);
  r.bytes = std::move(bytes);
  r.failure = ReadFailure::None;
  return r;
}

Utf8Text ReadFailureWords(ReadFailure failure) {
  if (failure == ReadFailure::Missing) return "не найден";
  return "не удается прочитать";
}

LinesRead ReadLinesTellingWhy(const std::filesystem::path& path) {
  BytesRead bytes = ReadFileBytesTellingWhy(path);
  LinesRead r;
  r.failure = bytes.failure;
  if (bytes) r.lines = SplitLines(bytes.bytes);
  return r;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  BytesRead r = ReadFileBytesTellingWhy(path);
  if (!r) return std::nullopt;
  return std::move(r.bytes);
}

Lines SplitLines(std::string_view text) {
  Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool EndsWithLineEnd(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n'; }

std::optional<Lines> ReadLines(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

std::optional<Lines> ReadLinesForRewrite(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return Lines{};
  return ReadLines(path);
}

std::string JoinLines(const Lines& lines) {
  std::string out;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

namespace {

// The temporary file of a save: "<file>~velmora-<pid>-<n>.tmp", a name no user gives a file.
constexpr std::string_view kTemporaryMark = "~velmora-";
constexpr std::string_view kTemporaryEnd = ".tmp";
// A temporary file untouched this long belongs to no save still running, whatever its
// process number says (numbers are reused; process 1 always runs).
constexpr auto kStaleTemporaryAge = std::chrono::hours(1);

bool allDigits(std::string_view t) {
  return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<pid>-<n>": the process number, or nothing when the text is not of that form.
std::optional<long> temporaryProcess(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos || !allDigits(text.substr(0, dash)) || !allDigits(text.substr(dash + 1)))
    return std::nullopt;
  return std::stol(std::string(text.substr(0, dash)));
}

bool processRuns(long id) {
  return id > 0 && id <= std::numeric_limits<pid_t>::max() &&
         (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

// Writes all bytes to a descriptor; false on any failure (errno set).
bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int WriteFileAtomicReporting(const std::filesystem::path& path, std::string_view bytes) {
  CountFileWritten(path);  // whatever happens below, the file read before may be stale now
  // A name no other save uses, in this process or another: the process id and a counter.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = path;
    tmp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           std::string(kTemporaryEnd);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  // The new file keeps the permissions of the one it replaces (a private archive stays private).
  struct stat old {};
  bool ok = true;
  if (::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;  // on the disk before the rename makes it the file
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return error == 0 ? EIO : error;
  }
  // What the command wrote is what the next reader takes, without reading it back.
  if (const std::optional<FileStamp> written = FileStampOf(path)) KeepWrittenBytes(path, *written, bytes);
  return 0;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileAtomicReporting(path, bytes) == 0;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  const auto oldest = fs::file_time_type::clock::now() - kStaleTemporaryAge;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // Only a name of the program's own form: "<file>.tmp<pid>-<n>" of earlier versions is also
    // a name a user gives a file ("Z.tmp1-0" beside "Z"), so it is left alone.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0 || !name.ends_with(kTemporaryEnd)) continue;
    const std::optional<long> process = temporaryProcess(std::string_view(name).substr(
        mark + kTemporaryMark.size(), name.size() - mark - kTemporaryMark.size() - kTemporaryEnd.size()));
    if (!process) continue;
    // A file of a program still running (a second window) is that program's to finish,
    // unless nothing has written it for long.
    const auto written = fs::last_write_time(it->path(), ec);
    if (processRuns(*process) && !ec && written > oldest) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

bool HoldsLineBreak(std::string_view line) {
  return line.find_first_of("\r\n") != std::string_view::npos;
}

bool WriteLines(const std::filesystem::path& path, const Lines& lines) {
  for (const auto& line : lines)
    if (HoldsLineBreak(line)) return false;
  return WriteFileAtomic(path, JoinLines(lines));
}

}  // namespace vm
