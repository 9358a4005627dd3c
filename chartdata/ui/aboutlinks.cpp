/*
 * Reads two link addresses from ABOUTWEB; a missing line or an address SafeServiceAddress()
 * refuses becomes an empty string, without affecting the other one.
 */
#include "chartdata/ui/aboutlinks.h"

#include "chartdata/webaddress.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

namespace vm {
namespace {

std::string checked(const Lines& lines, size_t i) {
  if (i >= lines.size()) return {};
  const std::string address = Trim(lines[i]);
  return SafeServiceAddress(address) ? address : std::string();
}

}  // namespace

AboutLinks ReadAboutLinks() {
  const Lines lines = ReadLinesOrDefaults(ProgramFolder::path("ABOUTWEB"));
  return {checked(lines, 0), checked(lines, 1)};
}

}  // namespace vm
