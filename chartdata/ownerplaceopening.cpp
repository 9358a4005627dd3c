#include "chartdata/ownerplaceopening.h"

#include "chartdata/atlas.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/utf8text.h"

namespace vm {

PlaceChooserOpening OwnerPlaceOpening(const std::string& caption, const std::string& question,
                                      const std::optional<std::string>& line) {
  PlaceChooserOpening o;
  o.caption = Utf8FromCp1251(caption);
  o.question = Utf8FromCp1251(question);
  o.atlasLine = line;
  // The place of the atlas at those coordinates, when the atlas has one (the last such).
  if (line && line->size() > 43) {
    const std::string wanted = Trim(line->substr(43));
    for (const std::string& atlasLine : ReadLinesOrDefaults(AtlasPath()))
      if (atlasLine.size() > 43 && Trim(atlasLine.substr(43)) == wanted) o.atlasLine = atlasLine;
  }
  return o;
}

}  // namespace vm
