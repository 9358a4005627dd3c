#include "core/textfile.h"

#include "core/filestamp.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace vm {

BytesRead readFileBytesTellingWhy(const std::filesystem::path& path) {
  BytesRead r;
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
  r.bytes = std::move(bytes);
  r.failure = ReadFailure::None;
  return r;
}

const char* ReadFailureWords(ReadFailure failure) {
  return failure == ReadFailure::Missing ? "не найден" : "не удается прочитать";
}

LinesRead readLinesTellingWhy(const std::filesystem::path& path) {
  BytesRead bytes = readFileBytesTellingWhy(path);
  LinesRead r;
  r.failure = bytes.failure;
  if (bytes) r.lines = splitLines(bytes.bytes);
  return r;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
  BytesRead r = readFileBytesTellingWhy(path);
  if (!r) return std::nullopt;
  return std::move(r.bytes);
}

Lines splitLines(std::string_view text) {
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

std::optional<Lines> readLines(const std::filesystem::path& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  return splitLines(*bytes);
}

std::optional<Lines> readLinesForRewrite(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return Lines{};
  return readLines(path);
}

std::string joinLines(const Lines& lines) {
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

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  countFileWritten();  // whatever happens below, a file read before may be stale now
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid());
  {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool holdsLineBreak(std::string_view line) {
  return line.find_first_of("\r\n") != std::string_view::npos;
}

bool writeLines(const std::filesystem::path& path, const Lines& lines) {
  for (const auto& line : lines)
    if (holdsLineBreak(line)) return false;
  return writeFileAtomic(path, joinLines(lines));
}

}  // namespace vm
