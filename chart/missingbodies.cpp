#include "chart/missingbodies.h"

#include "chart/settingsloaders.h"
#include "core/bodies.h"
#include "core/utf8text.h"

#include <map>
#include <set>
#include <string>

namespace vm {

void MarkMissingBodies(BodyValues<bool>& missing, double T) {
  // The reasons told for this set of marks (the current chart's, the radix's): a reason is told
  // when it appears, not again while chart after chart keeps it.
  static std::map<const void*, std::set<std::string>> toldFor;
  std::set<std::string>& told = toldFor[&missing];
  std::set<std::string> now;
  for (BodyIndex b : body::All()) {
    const auto absence = EphemerisAbsence(b, T);
    missing[b] = absence.has_value();
    if (!absence) continue;
    std::string notice = AbsenceNotice(b, *absence);
    if (!told.count(notice)) NoteSettingsProblem(Utf8FromCp1251(notice));
    now.insert(std::move(notice));
  }
  told = std::move(now);
}

}  // namespace vm
