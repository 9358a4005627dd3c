#include "app/aboutlinks.h"

#include "chartdata/webaddress.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

namespace vm {
namespace {

std::string checked(const Lines& lines, size_t i) {
  if (i >= lines.size()) return {};
  const std::string address = trim(lines[i]);
  return safeServiceAddress(address) ? address : std::string();
}

}  // namespace

AboutLinks readAboutLinks() {
  const Lines lines = readLinesOrDefaults(ProgramFolder::path("ABOUTWEB"));
  return {checked(lines, 0), checked(lines, 1)};
}

}  // namespace vm
