/*
 * Checks the text of the time zone request, the reading of answers and settings, and the query
 * that turns two downloads into offsets and a universal time. The first tests call the text
 * functions directly; the fixture runs QueryTimeZone against a local service with queued replies
 * and then reads the requests it received. The first request sends the local time as though it
 * were universal, and the second asks again for the moment corrected by the first answer. The
 * answers arrive on the Qt event loop, so run() waits there until the callback has delivered the
 * outcome.
 */
#include "chartdata/atlas.h"
#include "chartdata/timezoneweb.h"
#include "chartdata/webfetch.h"
#include "core/cp1251.h"
#include "tests/chartdata/ui/loopbackservice.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QElapsedTimer>
#include <optional>

namespace vm {
namespace {

using FakeTimeZoneService = testsupport::LoopbackService;

// The spaces around the colons matter: a test below finds "rawOffset" : 0 in this text and
// replaces it.
std::string answer(int dst, int raw, const char* status = "OK") {
  return "{\n   \"dstOffset\" : " + std::to_string(dst) + ",\n   \"rawOffset\" : " +
         std::to_string(raw) + ",\n   \"status\" : \"" + status +
         "\",\n   \"timeZoneId\" : \"Asia/Novosibirsk\",\n   \"timeZoneName\" : \"Novosibirsk Summer Time\"\n}\n";
}

const std::string kNovosibirsk =
    FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 55});

TEST(TimeZoneQueryText, LocationTimestampAndAnswer) {
  // Minutes become thousandths of a degree that are cut, not rounded: 55/60 is 0.9166..., written
  // .916.
  EXPECT_EQ(TimeZoneLocation(kNovosibirsk), "55.033,082.916");
  const char* fractions[] = {".000", ".016", ".033", ".050", ".066", ".083"};
  // substr(2, 4) skips the degrees "10" and takes the point with its three digits; 5/60 gives
  // .083.
  for (int m = 0; m <= 5; ++m)
    EXPECT_EQ(TimeZoneLocation(FormatAtlasLine("x", "", {10, m, 20, m})).substr(2, 4), fractions[m]);
  // Degrees and minutes both carry the minus sign, and the cut goes towards zero: -33°55' is
  // -33.916.
  EXPECT_EQ(TimeZoneLocation(FormatAtlasLine("x", "", {-33, -55, -70, -40})), "-33.916,-070.666");
  EXPECT_EQ(TimeZoneTimestamp(1, 1, 1970, 0, 0, 0), 0);
  EXPECT_EQ(TimeZoneTimestamp(1, 7, 1985, 7, 30, 0), 489051000);

  TimeZoneAnswer a = ParseTimeZoneAnswer(answer(3600, 25200));
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.dstOffset, "3600");
  EXPECT_EQ(a.rawOffset, "25200");
  EXPECT_EQ(a.zoneId, "Asia/Novosibirsk");
  EXPECT_EQ(a.zoneName, "Novosibirsk Summer Time");
  // Nothing at all, missing offsets, a name cut short and letters where a number belongs are all
  // refused, and AnswerSeconds still yields 0 for what was read.
  for (const char* broken : {"", "{\"status\":\"OK\"}", "\"dstO", "{ \"rawOffset\" : abc,"}) {
    TimeZoneAnswer b = ParseTimeZoneAnswer(broken);
    EXPECT_FALSE(b.ok) << broken;
    EXPECT_EQ(AnswerSeconds(b.rawOffset), 0) << broken;
  }
}

TEST(TimeZoneQueryText, SettingsFileKeepsTheKeyOutOfPlainHttp) {
  using S = TimeZoneSettingsState;
  EXPECT_EQ(CheckTimeZoneWebSettings({}).state, S::NotSet);
  // The lines are the address, the path and the key. An empty key counts as not set, and so does
  // one with characters such as a space or &, which would alter the request it is put into.
  EXPECT_EQ(CheckTimeZoneWebSettings({"https://tz.example", "", ""}).state, S::NotSet);
  EXPECT_EQ(CheckTimeZoneWebSettings({"https://tz.example", "", "bad key&x=1"}).state, S::NotSet);
  EXPECT_EQ(CheckTimeZoneWebSettings({"http://tz.example", "", "KEY_1"}).state, S::Unsafe);
  TimeZoneSettingsRead ok = CheckTimeZoneWebSettings({"https://tz.example", "", "KEY_1"});
  EXPECT_EQ(ok.state, S::Ready);
  // An empty path line takes the default path.
  EXPECT_EQ(ok.settings.path, "/maps/api/timezone/json");
  EXPECT_EQ(CheckTimeZoneWebSettings({"http://127.0.0.1:8080", "/tz", "K"}).state, S::Ready);
}

class TimeZoneQueryTest : public ProgramFolderTest {
 protected:
  // The service's server needs the application before the fixture's members are made.
  static void SetUpTestSuite() { testsupport::WidgetApplication(); }
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The settings go straight to the query, without the check of the settings file.
    settings_ = {service_.address(), std::string(kTimeZoneDefaultPath), "Test-Key_0123"};
    in_.atlasLine = kNovosibirsk;
    in_.moment.day = 1, in_.moment.month = 7, in_.moment.year = 1985, in_.moment.hour = 7, in_.moment.minute = 30;
  }
  // The query with downloads that answer on the event loop, waited for here.
  TimeZoneQueryOutcome run() {
    std::optional<TimeZoneQueryOutcome> outcome;
    QueryTimeZone(
        in_, settings_,
        [this](const std::string& url, TimeZoneFetchDone done) { FetchUrl(&owner_, url, WebLimits{}, std::move(done)); },
        [&](TimeZoneQueryOutcome out) { outcome = out; });
    // Still empty right after the call: the callback must come later from the event loop, not from
    // inside QueryTimeZone.
    EXPECT_FALSE(outcome) << "the query must not wait for its answers";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return outcome.has_value(); }, 20000));
    // After a wait that ran out this returns a default outcome, so the test reports failed checks
    // and does not read an empty optional.
    return outcome.value_or(TimeZoneQueryOutcome{});
  }
  QObject owner_;
  FakeTimeZoneService service_;
  TimeZoneWebSettings settings_;
  TimeZoneQueryInput in_;
};

TEST_F(TimeZoneQueryTest, AnswerGivesOffsetsAndUniversalTime) {
  service_.replies = {{200, answer(3600, 25200)}, {200, answer(3600, 25200)}};
  const TimeZoneQueryOutcome out = run();
  ASSERT_EQ(out.status, TimeZoneQueryOutcome::Status::Answer);
  EXPECT_FALSE(out.firstHadNoData);
  // 07:30 less 7 hours of offset and 1 hour of summer time is 23:30 of the day before, 30 June.
  EXPECT_EQ(out.universal, (UniversalMoment{30, 6, 1985, 23, 30, 0}));
  EXPECT_EQ(out.offsetPanel, Ru("Смещение:  + 07:00:00"));
  EXPECT_EQ(out.shiftPanel, Ru("Летнее время:  + 01:00:00"));
  // The panel texts are in Windows-1251, where \x95 is the bullet.
  EXPECT_EQ(out.universalPanel, "GMT:  23:30:00  \x95  30.06.1985");
  EXPECT_NE(out.boxText.utf8().find("Идентификатор часового пояса:  Asia/Novosibirsk"), std::string::npos);
  EXPECT_NE(out.boxText.utf8().find("Применить указанные параметры?"), std::string::npos);
  ASSERT_EQ(service_.requests.size(), 2u);
  EXPECT_EQ(service_.requests[0],
            "GET /maps/api/timezone/json?location=55.033,082.916&timestamp=489051000"
            "&key=Test-Key_0123 HTTP/1.1");
  // The second request asks for the true universal moment of the first answer.
  EXPECT_NE(service_.requests[1].find("timestamp=489022200&"), std::string::npos);
}

// The shift already set for the repeated hour, here 0, wins over the 3600 of the answer: 07:30
// less 7 hours is 00:30, so the hour is 0 and not 23.
TEST_F(TimeZoneQueryTest, RepeatedHourKeepsTheWindowsShift) {
  service_.replies = {{200, answer(3600, 25200)}, {200, answer(3600, 25200)}};
  in_.repeatedHourShift = 0;
  const TimeZoneQueryOutcome out = run();
  ASSERT_EQ(out.status, TimeZoneQueryOutcome::Status::Answer);
  EXPECT_EQ(out.shiftPanel, Ru("Летнее время:   нет"));
  EXPECT_EQ(out.universal.hour, 0);
}

TEST_F(TimeZoneQueryTest, MalformedErrorAndFailedAnswers) {
  using Status = TimeZoneQueryOutcome::Status;
  // Malformed first answer: "Нет данных", the second request repeats the first.
  service_.replies = {{200, "{ not json"}, {200, answer(0, 25200)}};
  TimeZoneQueryOutcome out = run();
  EXPECT_TRUE(out.firstHadNoData);
  EXPECT_EQ(out.status, Status::Answer);
  ASSERT_EQ(service_.requests.size(), 2u);
  // Without offsets from the first answer there is nothing to subtract, so the timestamp stays the
  // same.
  EXPECT_EQ(service_.requests[0], service_.requests[1]);

  // The service refuses: no success marker in either answer, nothing to apply.
  service_.requests.clear();
  service_.replies = {{200, answer(0, 0, "REQUEST_DENIED")}, {200, answer(0, 0, "REQUEST_DENIED")}};
  out = run();
  EXPECT_TRUE(out.firstHadNoData);
  EXPECT_EQ(out.status, Status::NoAnswer);

  // An HTTP error is a failed download.
  service_.replies = {{500, "oops"}};
  EXPECT_EQ(run().status, Status::FirstRequestFailed);
  service_.replies = {{200, answer(3600, 25200)}, {403, ""}};
  EXPECT_EQ(run().status, Status::NoAnswer);

  // Offsets no clock can have are no data: a hostile answer cannot carry the time anywhere.
  for (const std::string raw : {"2147483648", "-9223372036854775808"}) {
    std::string hostile = answer(0, 0);
    // 15 is the length of "rawOffset" : 0 with its quotes, so just the number is exchanged.
    hostile.replace(hostile.find("\"rawOffset\" : 0"), 15, "\"rawOffset\" : " + raw);
    service_.requests.clear();
    service_.replies = {{200, hostile}, {200, hostile}};
    out = run();
    EXPECT_TRUE(out.firstHadNoData) << raw;
    EXPECT_EQ(out.status, Status::NoAnswer) << raw;
    ASSERT_EQ(service_.requests.size(), 2u) << raw;
    EXPECT_EQ(service_.requests[0], service_.requests[1]) << raw;
  }
}

// A download takes no more than its size limit and its deadline, however the server sends:
// an answer too large is cut off, one byte now and then does not keep it alive.
TEST_F(TimeZoneQueryTest, DownloadsAreBoundedInSizeAndTime) {
  // The body is 2 MiB against a limit of 1 MiB, with ample time, so the size alone ends the
  // download.
  service_.replies = {{200, std::string(2 * 1024 * 1024, 'x')}};
  EXPECT_FALSE(testsupport::FetchAndWait(service_.address() + "/big", WebLimits{1024 * 1024, 15000}));
  service_.replies = {{200, std::string(1000, 'x'), 50}};
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(testsupport::FetchAndWait(service_.address() + "/slow", WebLimits{1024 * 1024, 700}));
  // The deadline is 700 ms; the wide margin allows for a busy machine and still shows that the
  // download was ended early.
  EXPECT_LT(clock.elapsed(), 5000);
  service_.replies = {{200, "small"}};
  EXPECT_EQ(testsupport::FetchAndWait(service_.address() + "/small"), "small");
}

}  // namespace
}  // namespace vm
