// The messages of the chart data that quote a file's text, a chart's name or an address read
// from a file convert it: what the files hold is Windows-1251, what the user is told is UTF-8,
// so a Cyrillic byte shows as its letter and never as a broken character.
#include "tests/support/quotedmessages.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/birthdataform.h"
#include "chartdata/ownerplaceopening.h"
#include "chartdata/timeupdate.h"
#include "core/cp1251.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// A chart of the archive named in Cyrillic, born in a Cyrillic place.
std::string cyrillicArchiveLine() {
  ChartData c;
  c.name = Ru("Ёжиков Пётр");
  c.moment = {3, 7, 1962, 8, 5, 9};
  c.coordinates.latDeg = 56, c.coordinates.latMin = 51, c.coordinates.lonDeg = 35, c.coordinates.lonMin = 54;
  c.place = Ru("Тверь");
  c.archiveId = "0012";
  c.recordKind = RecordKind::Man;
  c.offsetSeconds = 10800;
  c.timeKindLetter = 'L';
  return FormatArchiveLine(c);
}

TEST(ChartDataMessages, QuoteFileTextInTheUsersEncoding) {
  ExpectQuotedInTheUsersEncoding({
      {"an update resource of update.pro over http",
       [] { return PlainHttpQuestion(Ru("http://обновления.рф/пояса")); }, "обновления.рф"},
      {"a chart of an external file",
       [] { return ExternalEntryDescription(ArchiveDisplayEntry(cyrillicArchiveLine())); }, "Ёжиков Пётр"},
      {"the owner's place at a return",
       [] { return OwnerPlaceOpening(Ru("Пётр - Соляр"), Ru("Где Пётр?"), std::nullopt).caption; }, "Пётр - Соляр"},
      {"the question of the owner's place",
       [] { return OwnerPlaceOpening(Ru("Пётр - Соляр"), Ru("Где Пётр?"), std::nullopt).question; }, "Где Пётр?"},
      {"a day beyond its month", [] { return DayCorrectionQuestion(31, 2, 2024, "2024"); }, "а в феврале 2024"},
  });
}

}  // namespace
}  // namespace vm
