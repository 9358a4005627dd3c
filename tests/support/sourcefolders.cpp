/*
 * Splits the folder list compiled in as one string into names, keeping their order.
 */
#include "tests/support/sourcefolders.h"

#include <sstream>

namespace vm::testsupport {

std::vector<std::string> ProgramSourceFolders() {
  std::istringstream words(VELMORA_LAYOUT_FOLDERS);
  std::vector<std::string> folders;
  // Any run of whitespace separates names, so a folder name cannot contain a space.
  for (std::string folder; words >> folder;) folders.push_back(folder);
  return folders;
}

}  // namespace vm::testsupport
