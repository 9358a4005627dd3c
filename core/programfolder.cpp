#include "core/programfolder.h"

#include "core/cp1251.h"

#include <system_error>

namespace vm {
namespace fs = std::filesystem;

namespace {

fs::path& rootStorage() {
  static fs::path root = fs::current_path();
  return root;
}

// The entry of dir whose name equals component without regard to case, if any.
fs::path matchComponent(const fs::path& dir, const std::string& component) {
  fs::path exact = dir / PathFromCp1251(component);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  std::string wanted = Cp1251Lower(component);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = Utf8ToCp1251(entry.path().filename().string());
    if (Cp1251Lower(name) == wanted) return entry.path();
  }
  return exact;
}

}  // namespace

const fs::path& ProgramFolder::root() { return rootStorage(); }

void ProgramFolder::setRoot(const fs::path& folder) { rootStorage() = folder; }

fs::path ProgramFolder::resolveUnder(const fs::path& base, std::string_view relative) {
  fs::path current = base;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t sep = relative.find_first_of("\\/", start);
    size_t end = sep == std::string_view::npos ? relative.size() : sep;
    std::string component(relative.substr(start, end - start));
    if (!component.empty() && component != ".") {
      if (component == "..")
        current = current.parent_path();
      else
        current = matchComponent(current, component);
    }
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  return current;
}

fs::path ProgramFolder::path(std::string_view relative) {
  return resolveUnder(root(), relative);
}

bool ProgramFolder::exists(std::string_view relative) {
  std::error_code ec;
  return fs::exists(path(relative), ec);
}

std::string SafePathComponent(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    bool bad = c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '*' ||
               c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
    out += bad ? '_' : static_cast<char>(c);
  }
  // A run of dots alone would climb or stay; so would a name that is only blanks.
  if (out.find_first_not_of(". ") == std::string::npos) out = std::string(out.size() ? out.size() : 1, '_');
  return out;
}

std::string ShownPath(std::string_view relative) {
  std::string shown(relative);
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

std::string SavedFileName(std::string_view stem, std::string_view extension) {
  const size_t end = stem.find_last_not_of(' ');
  std::string name(stem.substr(0, end == std::string_view::npos ? 0 : end + 1));
  name += '.';
  name += extension;
  return SafePathComponent(name);
}

std::string PairFileStem(std::string_view first, std::string_view second) {
  const auto trimmed = [](std::string_view s) {
    const size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string_view::npos ? std::string() : std::string(s.substr(from, to - from + 1));
  };
  return trimmed(first) + " - " + trimmed(second);
}

fs::path PathFromCp1251(std::string_view cp1251) { return fs::path(Cp1251ToUtf8(cp1251)); }

}  // namespace vm
