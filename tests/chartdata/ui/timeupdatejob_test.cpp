#include "chartdata/timeupdatejob.h"

#include "chartdata/atlas.h"
#include "chartdata/timeupdate.h"
#include "core/cp1251.h"
#include "loopbackservice.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;
using testsupport::LoopbackService;

// Well above the 5000 ms that the deadline tests allow, so a job that ignores its deadline fails
// those checks instead of slipping through at the end of the wait.
constexpr int kWaitMs = 10000;

// Places differ in name and latitude alone; the region and the other coordinates are fixed.
std::string place(const char* name, int latDeg) {
  return FormatAtlasLine(name, "EG-Egypt", {latDeg, 10, 31, 15});
}

// Reads the lines and joins them again, so the text served has the same line ends as the
// JoinLines(read(...)) it is compared with after the installation.
std::string regionFile() {
  return JoinLines(ReadLines(fs::path(VELMORA_SOURCE_DIR) / "tests/chartdata/fixtures/Testland.tr").value());
}

// The job against a resource on loopback; every wait ends with the first of the three
// signals that close a step, or fails after kWaitMs.
class TimeUpdateJobTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::create_directories(root_ / "Reserve");
    fs::create_directories(root_ / "web");
    write("update.pro", {service_.address() + "/", "2", "$20170801000000", "#"});
    // The stamp in front of the address is the threshold of a listing: entries dated before
    // 2024-01-01 are not new.
    write("update.inf", {"20240101000000" + service_.address()});
    write("TR\\Testland.tr", {"20000101000000old", "00010101000000?????????"});
    // Mine is absent from the reserve atlas below, so it stands for a line the user added, which
    // an installation must keep.
    write("cities.dat", {place("Alpha", 30), place("Mine", 40)});
    write("Reserve\\cities.dat", {place("Alpha", 30)});
  }
  // Runs a step; the name of the signal that ended it ("" on time-out).
  std::string run(bool download) {
    // The spies are connected before the step starts, so an early signal is not missed, and being
    // local they count from zero for each step.
    QSignalSpy listed(&job_, &TimeUpdateJob::listed), downloaded(&job_, &TimeUpdateJob::downloaded),
        failed(&job_, &TimeUpdateJob::failed);
    download ? job_.startDownload() : job_.startListing();
    auto ended = [&] { return listed.count() + downloaded.count() + failed.count() > 0; };
    (void)testsupport::WaitUntil(ended, kWaitMs);  // a time-out gives ""
    // Written on failure only: the text of an earlier failure stays until a test clears it.
    if (!failed.isEmpty()) reason_ = failed.first().first().toString();
    return !listed.isEmpty() ? "listed" : !downloaded.isEmpty() ? "downloaded"
                                      : !failed.isEmpty()       ? "failed"
                                                                : "";
  }
  // The application exists before the server and the job.
  struct Application {
    Application() { testsupport::WidgetApplication(); }
  } application_;
  LoopbackService service_;
  // Members are destroyed in reverse order, so the job goes before the service it talks to.
  // GoogleTest builds a new fixture for each test, which keeps limits changed on the job from
  // reaching the next one.
  TimeUpdateJob job_;
  QString reason_;
};

TEST_F(TimeUpdateJobTest, ListsNewFilesDownloadsAndInstalls) {
  // Replies are used up in the order of the requests. Old.tr is dated 2023-12-01, before the
  // threshold in update.inf, and must drop out of the stored list.
  service_.replies = {{200,
                       "20231201000000timeregions/Old.tr\r\n"
                       "20240105120000timeregions/Testland.tr\r\n"
                       "20240106000000cities.dat\r\n"}};
  ASSERT_EQ(run(false), "listed");
  EXPECT_EQ(service_.requests.at(0), "GET /update.web HTTP/1.1");
  EXPECT_EQ(read("web\\update.web"),
            (Lines{"20240105120000timeregions/Testland.tr", "20240106000000cities.dat"}));
  // A successful listing moves the second line from 2 to 3 and leaves the others as they were.
  EXPECT_EQ(read("update.pro"), (Lines{service_.address() + "/", "3", "$20170801000000", "#"}));

  // The replies follow the order of the stored list: the region first, then the atlas.
  service_.replies = {{200, regionFile()}, {200, JoinLines({place("Beta", 20), place("Alpha", 30)})}};
  ASSERT_EQ(run(true), "downloaded") << reason_.toStdString();
  EXPECT_EQ(service_.requests.at(1), "GET /timeregions/Testland.tr HTTP/1.1");
  EXPECT_EQ(service_.requests.at(2), "GET /cities.dat HTTP/1.1");
  EXPECT_EQ(DownloadedRegionCount(), 1);
  EXPECT_TRUE(DownloadedAtlasExists());
  // Downloads stand under WEB only; the user's files change at the installation.
  EXPECT_EQ(read("TR\\Testland.tr"), (Lines{"20000101000000old", "00010101000000?????????"}));
  ASSERT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(JoinLines(read("TR\\Testland.tr")), regionFile());
  // Beta was sent before Alpha but lands after it, and Mine survives although the downloaded atlas
  // lacks it.
  EXPECT_EQ(read("cities.dat"), (Lines{place("Alpha", 30), place("Beta", 20), place("Mine", 40)}));
}

TEST_F(TimeUpdateJobTest, AnAnswerWithoutAutomaticUpdatingIsNegative) {
  write("update.pro", {service_.address(), "-2"});
  // With a threshold in 2030 the entry of 2024 is not new, so the step succeeds with an empty
  // list.
  write("update.inf", {"20300101000000" + service_.address()});
  service_.replies = {{200, "20240105120000timeregions/Testland.tr\r\n"}};
  ASSERT_EQ(run(false), "listed");
  EXPECT_EQ(read("web\\update.web"), Lines{});
  // The number moves away from zero and keeps its sign: -2 becomes -3, as 2 becomes 3 in the
  // ordinary listing.
  EXPECT_EQ(ReadUpdateExchange().code, -3);
}

TEST_F(TimeUpdateJobTest, AMalformedOrMissingFileLeavesEverythingAsItWas) {
  // The list is written directly, so the download can be tested without a listing step before it.
  write("web\\update.web", {"20240105120000timeregions/Testland.tr", "20240106000000cities.dat"});
  const Lines tr = read("TR\\Testland.tr"), atlas = read("cities.dat"), reserve = read("Reserve\\cities.dat");
  struct Case {
    const char* what;
    std::deque<LoopbackService::Reply> replies;
  };
  // In two cases the region arrives whole and the atlas fails after it, so a good file must be
  // dropped along with the bad one. The HTML page comes with status 200: the content has to be
  // judged, not the status alone.
  const std::vector<Case> cases = {
      {"region line that does not read", {{200, regionFile() + "1990xx\r\n"}, {200, JoinLines({place("Beta", 20)})}}},
      {"atlas line without coordinates", {{200, regionFile()}, {200, JoinLines({place("Beta", 20), "Gamma"})}}},
      {"an HTML error page", {{200, "<html>Not here</html>"}}},
      {"atlas missing on the resource", {{200, regionFile()}, {404, ""}}},
  };
  for (const Case& c : cases) {
    // Assignment also discards replies that the previous case left unused when it stopped early.
    service_.replies = c.replies;
    EXPECT_EQ(run(true), "failed") << c.what;
    EXPECT_TRUE(reason_.contains(QStringLiteral("Ничего не изменено"))) << c.what;
    EXPECT_EQ(DownloadedRegionCount(), 0) << c.what;
    EXPECT_FALSE(DownloadedAtlasExists()) << c.what;
    EXPECT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Nothing) << c.what;
    EXPECT_EQ(read("TR\\Testland.tr"), tr) << c.what;
    EXPECT_EQ(read("cities.dat"), atlas) << c.what;
    EXPECT_EQ(read("Reserve\\cities.dat"), reserve) << c.what;
  }
}

TEST_F(TimeUpdateJobTest, RefusedListsAndResources) {
  const Lines before = read("update.pro");
  // A name that climbs out of timeregions makes the whole list fail. The message gives the number
  // of the line, no list is stored and update.pro does not advance.
  service_.replies = {{200, "20240105120000timeregions/../../etc.tr\r\n"}};
  EXPECT_EQ(run(false), "failed");
  EXPECT_TRUE(reason_.contains(QStringLiteral("строка 1")));
  EXPECT_FALSE(ProgramFolder::exists("web\\update.web"));
  EXPECT_EQ(read("update.pro"), before);

  service_.replies = {{500, ""}};
  EXPECT_EQ(run(false), "failed");
  EXPECT_TRUE(reason_.contains(QStringLiteral("не отвечает")));

  // An address without a host is refused before anything is sent, which the unchanged number of
  // requests proves.
  write("update.pro", {"http://", "2"});
  const size_t asked = service_.requests.size();
  EXPECT_EQ(run(false), "failed");
  EXPECT_TRUE(reason_.contains(QStringLiteral("не задан")));
  EXPECT_EQ(service_.requests.size(), asked);
}

// The download reads its list web\update.web: a missing list and one that cannot be read
// are told apart and fetch nothing.
TEST_F(TimeUpdateJobTest, TheDownloadTellsAMissingListFromAnUnreadableOne) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* ended;
    const char* reason;  // the text of a failure
  } cases[] = {
      {"no list", [] {}, "failed", "Файл списка обновлений web\\update.web не найден. Ничего не изменено."},
      {"a folder for the list", [this] { fs::create_directory(root_ / "web" / "update.web"); }, "failed",
       "Файл списка обновлений web\\update.web не удается прочитать. Ничего не изменено."},
      {"a list of one region", [this] { write("web\\update.web", {"20240105120000timeregions/Testland.tr"}); },
       "downloaded", ""},
  };
  for (const Case& c : cases) {
    // remove_all() clears a file as well as the folder that one case puts in its place, and does
    // not mind a missing path.
    fs::remove_all(root_ / "web" / "update.web");
    ClearDownloadedUpdates();
    c.prepare();
    const size_t asked = service_.requests.size();
    service_.replies = {{200, regionFile()}};
    // run() does not reset the text, so the successful case would otherwise still see the failure
    // of the case before it.
    reason_.clear();
    EXPECT_EQ(run(true), c.ended) << c.what;
    EXPECT_EQ(reason_, QString::fromUtf8(c.reason)) << c.what;
    EXPECT_EQ(DownloadedRegionCount(), *c.reason ? 0 : 1) << c.what;
    if (*c.reason) {
      EXPECT_EQ(service_.requests.size(), asked) << c.what;
    }
  }
}

TEST_F(TimeUpdateJobTest, AFileAboveTheLimitIsNotTaken) {
  write("web\\update.web", {"20240105120000timeregions/Testland.tr"});
  // The region file is longer than 64 bytes, so an otherwise good answer has to be refused for its
  // size.
  job_.maxFileBytes = 64;
  service_.replies = {{200, regionFile()}};
  EXPECT_EQ(run(true), "failed");
  EXPECT_TRUE(reason_.contains(QStringLiteral("больше допустимого размера"))) << reason_.toStdString();
  EXPECT_EQ(DownloadedRegionCount(), 0);
}

// The whole download has a limit too, and an answer its deadline: a resource that sends
// more than the job takes, or one byte now and then, is cut off and nothing is kept.
TEST_F(TimeUpdateJobTest, AResourceSendingTooMuchOrTooSlowlyIsCutOff) {
  write("web\\update.web", {"20240105120000timeregions/Testland.tr", "20240106000000cities.dat"});
  const std::string atlas = JoinLines({place("Beta", 20), place("Alpha", 30)});
  // Leaves room for the whole region and half of the atlas: with an atlas of 60 bytes, 30 would
  // fit. The limit is crossed in the second file, and the region already received must go too.
  job_.maxTotalBytes = static_cast<qint64>(regionFile().size() + atlas.size() / 2);
  service_.replies = {{200, regionFile()}, {200, atlas}};
  EXPECT_EQ(run(true), "failed");
  EXPECT_EQ(DownloadedRegionCount(), 0);
  EXPECT_FALSE(DownloadedAtlasExists());

  // The total is raised again so that the deadline alone can end the next download. At one byte
  // per 100 ms about 7 bytes arrive within 700 ms.
  job_.maxTotalBytes = 128 * 1024 * 1024;
  job_.requestDeadlineMs = 700;
  write("web\\update.web", {"20240105120000timeregions/Testland.tr"});
  service_.replies = {{200, regionFile(), 100}};  // one byte every 100 ms
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(run(true), "failed");
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(DownloadedRegionCount(), 0);

  // The whole job has its deadline as well.
  job_.requestDeadlineMs = 60000;
  job_.jobDeadlineMs = 700;
  service_.replies = {{200, regionFile(), 100}};
  clock.restart();
  EXPECT_EQ(run(true), "failed");
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_TRUE(reason_.contains(QStringLiteral("за отведённое время")));
}

TEST_F(TimeUpdateJobTest, AbortReportsNothing) {
  write("web\\update.web", {"20240105120000timeregions/Testland.tr"});
  // Uses its own spies instead of run(), which would sit out its full wait because an aborted job
  // sends no closing signal.
  QSignalSpy downloaded(&job_, &TimeUpdateJob::downloaded), failed(&job_, &TimeUpdateJob::failed);
  service_.replies = {{200, regionFile()}};
  job_.startDownload();
  EXPECT_TRUE(job_.running());
  job_.abort();
  EXPECT_FALSE(job_.running());
  // Keeps the event loop turning for up to 300 ms, so that a late answer or a queued signal would
  // show up in the checks below.
  downloaded.wait(300);
  EXPECT_TRUE(downloaded.isEmpty());
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(DownloadedRegionCount(), 0);
}

}  // namespace
}  // namespace vm
