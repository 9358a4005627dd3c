// The rectification's messages that quote a file's text convert it: the event lists and the
// work-file names are Windows-1251, the messages UTF-8, so a Cyrillic byte shows as its letter.
#include "tests/support/quotedmessages.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "rectify/eventcheck.h"
#include "rectify/eventlines.h"
#include "rectify/rectificationrun.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

const EventDateLimits kLimits{{14, 7, 1965, 6, 30, 0}, {10, 5, 2010}};

// The message over lists of one equatorial and one natal-solar line.
Utf8Text listMessage(const std::string& equatorial, const std::string& natalSolar) {
  return EventProblemsMessage(CheckRectificationEvents({equatorial}, {natalSolar}, kLimits));
}

TEST(RectificationMessages, QuoteFileTextInTheUsersEncoding) {
  const NatalSolarEvent late{.number = 17, .day = 11, .month = 5, .year = 2010, .hour = 0};
  ExpectQuotedInTheUsersEncoding({
      {"an unreadable equatorial line", [] { return listMessage(Ru("весной 1990"), ""); }, "«весной 1990»"},
      {"an unreadable natal-solar line", [] { return listMessage("", Ru("мусор")); }, "«мусор»"},
      {"a readable line shown without its tail",
       [] { return listMessage(EquatorialEventLine(13, 1990, 2, ChartSex::Male), ""); }, "«13.1990  Развод»"},
      {"a natal-solar line with its place",
       [&] {
         return listMessage("", RectificationEventLine(late, {55, 45, 37, 37, Ru("Тверь")}, ChartSex::Male));
       },
       "«11.05.2010 00:00  Тверь  "},
      {"a work file that cannot be written", [] { return RectificationFileError(Ru("Rectif\\Иванов.012")); },
       "«Rectif\\Иванов.012»"},
  });
}

}  // namespace
}  // namespace vm
