#include "chartdata/atlas.h"
#include "chartdata/placelookup.h"
#include "chartdata/ui/placelookupwindow.h"
#include "chartdata/webfetch.h"
#include "core/cp1251.h"
#include "tests/chartdata/ui/loopbackservice.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QLineEdit>

namespace vm {
namespace {

using Kind = PlaceLookupAnswer::Kind;

// A status text of the lookup page: the address, "&result=00", the payload.
std::string status(const std::string& payload) {
  return "https://example.invalid/velmora-db.php?d=1&result=00" + payload;
}

TEST(PlaceLookupAnswers, GoodAnswersBecomeAtlasLines) {
  // 55°45' north, 037°37' east, Moscow in the region RU-Moscow.
  PlaceLookupAnswer a = ParsePlaceLookupAnswer(status("1234567890123455450037370Moscow@RU-Moscow"), "");
  ASSERT_EQ(a.kind, Kind::Place) << a.problem;
  EXPECT_EQ(a.line, FormatAtlasLine("Moscow", "RU-Moscow", {55, 45, 37, 37}));
  EXPECT_EQ(a.line.size(), 61u);

  // South and west; "%20" is a blank.
  a = ParsePlaceLookupAnswer(status("xxxxxxxxxxxxxx"
                                    "34361058221Buenos%20Aires@AR-Buenos"),
                             "");
  ASSERT_EQ(a.kind, Kind::NotFound);  // 'x' first: nothing found
  a = ParsePlaceLookupAnswer(status("00000000000000"
                                    "34361058221Buenos%20Aires@AR-Buenos"),
                             "");
  ASSERT_EQ(a.kind, Kind::Place) << a.problem;
  EXPECT_EQ(a.line, FormatAtlasLine("Buenos Aires", "AR-Buenos", {-34, -36, -58, -22}));

  // A Russian name typed in the lookup window replaces the page's name.
  a = ParsePlaceLookupAnswer(status("1234567890123455450037370Moscow@RU-Moscow"), Ru("Москва"));
  ASSERT_EQ(a.kind, Kind::Place);
  EXPECT_EQ(a.line, FormatAtlasLine(Ru("Москва"), "RU-Moscow", {55, 45, 37, 37}));

  // A name longer than the field is cut to 24 so the columns stay in place.
  a = ParsePlaceLookupAnswer(status("1234567890123455450037370" + std::string(30, 'N') + "@RU-Moscow"), "");
  ASSERT_EQ(a.kind, Kind::Place);
  EXPECT_EQ(a.line.size(), 61u);
  EXPECT_EQ(a.line.substr(24, 2), "  ");

  EXPECT_EQ(ParsePlaceLookupAnswer("https://x/velmora-db.php?closewindow&result=", "").kind, Kind::Close);
}

TEST(PlaceLookupAnswers, BadAnswersChangeNothingAndSayWhy) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  } cases[] = {
      {"no result", "<html>error</html>", "нет результата поиска"},
      {"another result code", "x&result=01abc", "ответ без результата"},
      {"short", status("1234"), "координаты записаны неверно"},
      {"letters in the coordinates", status("12345678901234ab450037370Moscow@RU-Moscow"),
       "координаты записаны неверно"},
      {"latitude 95", status("1234567890123495450037370Moscow@RU-Moscow"), "вне допустимых пределов"},
      {"minutes 75", status("1234567890123455750037370Moscow@RU-Moscow"), "вне допустимых пределов"},
      {"longitude 190", status("1234567890123455450190370Moscow@RU-Moscow"), "вне допустимых пределов"},
      {"no name", status("1234567890123455450037370   @RU-Moscow"), "нет названия"},
      {"no region", status("1234567890123455450037370Moscow"), "нет часового региона"},
      {"empty region", status("1234567890123455450037370Moscow@  "), "нет часового региона"},
      {"region climbing out of TR", status("1234567890123455450037370Moscow@../../Signat"),
       "недопустимые символы"},
      {"control character", status("1234567890123455450037370Mos\x01"
                                   "cow@RU-Moscow"),
       "недопустимые символы"},
  };
  for (const Case& c : cases) {
    PlaceLookupAnswer a = ParsePlaceLookupAnswer(c.text, "");
    EXPECT_EQ(a.kind, Kind::Invalid) << c.what;
    EXPECT_NE(a.problem.utf8().find(c.problem), std::string::npos) << c.what << ": " << a.problem;
  }
}

TEST(PlaceLookupAnswers, SettingsAndAddresses) {
  PlaceWebSettings s = CheckPlaceWebSettings("", "", "");
  EXPECT_FALSE(s.lookupReady());
  EXPECT_FALSE(s.searchReady());
  s = CheckPlaceWebSettings("http://example.org", "", "http://search.example.org");
  EXPECT_FALSE(s.lookupReady());  // plain http only on this computer
  EXPECT_FALSE(s.searchReady());
  s = CheckPlaceWebSettings("https://places.example.org:8443", "", "https://search.example.org");
  ASSERT_TRUE(s.lookupReady());
  EXPECT_EQ(s.lookupPath, "/velmora-db.php");
  PlaceLookupQuery q{"01", "02", "1980", "12", "00", "00", 255, 0, 128, 1, Ru("Тверь"), "", ""};
  const std::string url = PlaceLookupUrl(s, q);
  EXPECT_EQ(url.rfind("https://places.example.org:8443/velmora-db.php?d=01&m=02&y=1980&h=12&min=00&sec=00"
                      "&color=255000128&time=1&city=%D0%A2%D0%B2%D0%B5%D1%80%D1%8C",
                      0),
            0u)
      << url;
  EXPECT_EQ(PlaceSearchUrl(s, Ru("Тверь")),
            "https://search.example.org/search?q=%D0%A2%D0%B2%D0%B5%D1%80%D1%8C%20%20"
            "%D0%B3%D0%B5%D0%BE%D0%B3%D1%80%D0%B0%D1%84%D0%B8%D1%87%D0%B5%D1%81%D0%BA%D0%B8%D0%B5%20"
            "%D0%BA%D0%BE%D0%BE%D1%80%D0%B4%D0%B8%D0%BD%D0%B0%D1%82%D1%8B");
}

class PlaceLookupExchange : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    write("cities.dat", {FormatAtlasLine("MOSCOW", "RU-Moscow", {55, 45, 37, 37})});
    settings_ = CheckPlaceWebSettings(service_.address(), "/lookup.php", "");
  }
  // One exchange with the service, waited for.
  PlaceLookupAnswer ask(const std::string& russianName) {
    return ReadPlaceLookupAnswer(testsupport::FetchAndWait(PlaceLookupUrl(settings_, query_)), russianName);
  }
  QApplication& app_ = testsupport::WidgetApplication();  // before the service's socket
  testsupport::LoopbackService service_;
  PlaceWebSettings settings_;
  PlaceLookupQuery query_{"14", "12", "2026", "09", "30", "00", 212, 208, 200, 0, "Tver", "", "Russia"};
};

TEST_F(PlaceLookupExchange, AnswerReachesTheAtlasOnce) {
  service_.replies = {{200, status("0000000000000056510035540Tver@RU-Moscow")}};
  PlaceLookupAnswer a = ask("");
  ASSERT_EQ(a.kind, Kind::Place) << a.problem;
  ASSERT_EQ(service_.requests.size(), 1u);
  EXPECT_EQ(service_.requests[0].rfind("GET /lookup.php?d=14&m=12&y=2026&h=09&min=30&sec=00&color=212208200&time=0&city=Tver", 0), 0u)
      << service_.requests[0];
  auto line = AddLookedUpPlace(a.line);
  ASSERT_TRUE(line);
  EXPECT_EQ(read("cities.dat").size(), 2u);

  // The same place in other letter case is found, not added again.
  service_.replies = {{200, status("0000000000000055450037370Moscow@RU-Moscow")}};
  a = ask("");
  ASSERT_EQ(a.kind, Kind::Place);
  line = AddLookedUpPlace(a.line);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, FormatAtlasLine("MOSCOW", "RU-Moscow", {55, 45, 37, 37}));
  EXPECT_EQ(read("cities.dat").size(), 2u);

  // A name with a letter the code page lacks is refused, naming the letter, unless a name
  // typed in Russian stands in for it; nothing reads "?" in the atlas.
  service_.replies = {{200, status("0000000000000049580082370\u04e8\u0441\u043a\u0435\u043c\u0435\u043d@KZ-East")}};
  a = ask("");
  EXPECT_EQ(a.kind, Kind::Invalid);
  EXPECT_NE(a.problem.utf8().find("(\u04e8)"), std::string::npos) << a.problem;
  service_.replies = {{200, status("0000000000000049580082370\u04e8\u0441\u043a\u0435\u043c\u0435\u043d@KZ-East")}};
  a = ask(Ru("Усть-Каменогорск"));
  ASSERT_EQ(a.kind, Kind::Place);
  EXPECT_EQ(a.line, FormatAtlasLine(Ru("Усть-Каменогорск"), "KZ-East", {49, 58, 82, 37}));
  EXPECT_EQ(read("cities.dat").size(), 2u);

  // A server error: the server is unavailable, the atlas stays.
  service_.replies = {{500, "oops"}};
  a = ask("");
  EXPECT_EQ(a.kind, Kind::Unreachable);
  EXPECT_EQ(a.problem, Utf8Text(kMsgServerUnavailable));
  EXPECT_EQ(read("cities.dat").size(), 2u);
}

TEST_F(PlaceLookupExchange, LookupWindowAddsAFoundPlaceAndRefusesABadOne) {
  testsupport::RecordingMessages boxes;
  PlaceLookupWindow window;
  window.open(settings_, query_);
  // Nothing typed: the window asks for a name and sends nothing.
  window.find();
  EXPECT_EQ(boxes.shown.value(0), QStringLiteral("Введите название населённого пункта."));
  EXPECT_TRUE(service_.requests.empty());

  // A bad answer: the reason is shown and the atlas stays as it was.
  window.cityField()->setText(QStringLiteral("Tver"));
  service_.replies = {{200, status("00000000000000"
                                   "99510035540Tver@RU-Moscow")}};
  window.find();
  // The window does not wait: the answer comes on its event loop.
  EXPECT_TRUE(window.waiting());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !window.waiting(); }, 10000));
  EXPECT_NE(boxes.shown.value(1).indexOf(QStringLiteral("вне допустимых пределов")), -1);
  EXPECT_FALSE(window.foundLine());
  EXPECT_EQ(read("cities.dat").size(), 1u);

  // A Russian name typed in the window names the new line.
  window.russianNameField()->setText(QStringLiteral("Тверь"));
  service_.replies = {{200, status("00000000000000"
                                   "56510035540Tver@RU-Moscow")}};
  window.find();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !window.waiting(); }, 10000));
  ASSERT_TRUE(window.foundLine());
  EXPECT_EQ(*window.foundLine(), FormatAtlasLine(Ru("Тверь"), "RU-Moscow", {56, 51, 35, 54}));
  EXPECT_EQ(read("cities.dat").size(), 2u);
}

}  // namespace
}  // namespace vm
