// The messages that quote a file's text or name convert it: what a file holds is
// Windows-1251, what the user is told is UTF-8, so a Cyrillic byte of a file shows as its
// letter and never as a broken character.
#include "tests/support/quotedmessages.h"
#include "tests/chart/orbsetfolder.h"
#include "chart/orbsets.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/sharedfilelock.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST_F(OrbSetFolder, MessagesQuoteFileTextInTheUsersEncoding) {
  Lines bad = FixtureSet();
  bad[16] = Ru("199ы");
  put("XE", bad);
  ExpectQuotedInTheUsersEncoding({
      {"a line that is no number", [] { return Utf8Text(BadSettingsLineMessage("XA", 17, Ru("199ы"))); }, "«199ы»"},
      {"a line beyond its range",
       [] { return Utf8Text(OutOfRangeSettingsLineMessage("ZH", 1, Ru("12 ы"), {1, 9})); }, "«12 ы»"},
      {"an orb set without a reserve copy", [] { return ReadOrbSet("XE").error; }, "«199ы»"},
      {"a file the other copy holds", [] { return SharedFileBusyText(Utf8FromCp1251(Ru("TR\\Тверь.tr"))); },
       "TR\\Тверь.tr"},
      {"an orb in its cell", [] { return OrbCellText(450); }, " 7°30' "},
      {"a settings file that is gone without a reserve copy",
       [] {
         try {
           ReadSettingsFileMended(Ru("Свои настройки"));
         } catch (const SettingsFileError& e) {
           return e.message();
         }
         return Utf8Text();
       },
       "«Свои настройки»"},
  });
}

}  // namespace
}  // namespace vm
