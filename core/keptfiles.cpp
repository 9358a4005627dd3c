#include "core/keptfiles.h"

#include <chrono>
#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace vm {
namespace {

// A file changed more recently than this is not kept from a read: the file-system clock
// ticks in a few milliseconds, so a later change of it shows in its modification time.
constexpr std::int64_t kSettledNs = 100'000'000;
// What is kept at most: a file, and all files together (the least recently used go first).
constexpr std::size_t kLargestFile = 8u << 20, kAllFiles = 32u << 20;
// The paths of the last reads from the disk remembered.
constexpr std::size_t kReadsNamed = 256;

struct Kept {
  std::string key;
  FileStamp stamp;
  std::string bytes;
};

struct KeptFiles {
  std::mutex guard;
  std::list<Kept> byUse;  // most recently used first
  std::unordered_map<std::string, std::list<Kept>::iterator> byPath;
  std::size_t bytes = 0;
  std::uint64_t reads = 0;
  std::deque<std::filesystem::path> lastReads;  // of reads reads - size() + 1 .. reads
  std::unordered_map<std::string, std::uint64_t> asksByName;  // from the disk or handed back kept
};

KeptFiles& kept() {
  static KeptFiles files;
  return files;
}

std::string keyOf(const std::filesystem::path& path) { return path.lexically_normal().native(); }

void forget(KeptFiles& k, const std::string& key) {
  const auto found = k.byPath.find(key);
  if (found == k.byPath.end()) return;
  k.bytes -= found->second->bytes.size();
  k.byUse.erase(found->second);
  k.byPath.erase(found);
}

void keep(const std::filesystem::path& path, const FileStamp& stamp, std::string_view bytes) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  const std::string key = keyOf(path);
  forget(k, key);
  if (bytes.size() > kLargestFile) return;
  k.byUse.push_front({key, stamp, std::string(bytes)});
  k.byPath[key] = k.byUse.begin();
  k.bytes += bytes.size();
  while (k.bytes > kAllFiles) forget(k, k.byUse.back().key);
}

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::optional<std::string> KeptFileBytes(const std::filesystem::path& path, const FileStamp& stamp) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  const auto found = k.byPath.find(keyOf(path));
  if (found == k.byPath.end()) return std::nullopt;
  if (!(found->second->stamp == stamp)) {
    forget(k, found->first);
    return std::nullopt;
  }
  k.byUse.splice(k.byUse.begin(), k.byUse, found->second);
  return found->second->bytes;
}

void KeepReadBytes(const std::filesystem::path& path, const FileStamp& stamp, std::string_view bytes) {
  if (nowNs() - stamp.modifiedNs < kSettledNs) return;
  keep(path, stamp, bytes);
}

void KeepWrittenBytes(const std::filesystem::path& path, const FileStamp& stamp, std::string_view bytes) {
  keep(path, stamp, bytes);
}

std::uint64_t FilesReadFromDisk() {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  return k.reads;
}

std::vector<std::filesystem::path> FilesReadFromDiskSince(std::uint64_t count) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  const std::uint64_t first = k.reads - k.lastReads.size();  // the count before the oldest named
  std::vector<std::filesystem::path> out;
  for (std::uint64_t i = std::max(count, first); i < k.reads; ++i) out.push_back(k.lastReads[i - first]);
  return out;
}

void CountFileReadFromDisk(const std::filesystem::path& path) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  ++k.reads;
  k.lastReads.push_back(path);
  if (k.lastReads.size() > kReadsNamed) k.lastReads.pop_front();
}

std::uint64_t FileAsks(const std::string& fileName) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  const auto found = k.asksByName.find(fileName);
  return found == k.asksByName.end() ? 0 : found->second;
}

void CountFileAsked(const std::filesystem::path& path) {
  KeptFiles& k = kept();
  const std::lock_guard lock(k.guard);
  ++k.asksByName[path.filename().string()];
}

}  // namespace vm
