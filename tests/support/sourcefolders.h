#pragma once
// The program's layout folders, lowest first, as the build lists them: the tests that read
// the program's own sources walk these, so a folder added to the layout is read too.
#include <string>
#include <vector>

namespace vm::testsupport {

// The folders below the source root ("core", "forecast/month", "app" …).
std::vector<std::string> ProgramSourceFolders();

}  // namespace vm::testsupport
