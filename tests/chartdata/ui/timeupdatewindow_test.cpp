/*
 * Runs the update window against a local service and the program folder root_, then checks the
 * files on disk, the messages and the calls on the program links. A test queues replies in
 * service_, starts a step with showNew, showAll or apply, and then drives the window's timers by
 * hand through answerTick and installTick until the step ends. The second line of update.pro
 * follows the stage: 2 or -2 while a listing is awaited, 7 during an installation, 1 or 0 at rest.
 * update.inf holds the 14-digit time of the last installation followed by the resource address,
 * and that time decides which listed files count as new.
 */
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/timeupdate.h"
#include "chartdata/timeupdatejob.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/timeupdatewindow.h"
#include "core/cp1251.h"
#include "tests/chartdata/ui/loopbackservice.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"
#include "tests/support/wait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace vm {
namespace {

namespace fs = std::filesystem;
using testsupport::LoopbackService;

// Only the name and the degrees of latitude vary: place("Alpha", 30) stands at 30°10' by 31°15' in
// the zone EG-Egypt.
std::string place(const char* name, int latDeg) {
  return FormatAtlasLine(name, "EG-Egypt", {latDeg, 10, 31, 15});
}

// The lines are read and joined again, so the served text has the line ends JoinLines gives and
// can be compared with the installed table joined the same way.
std::string regionFile() {
  return JoinLines(ReadLines(fs::path(VELMORA_SOURCE_DIR) / "tests/chartdata/fixtures/Testland.tr").value());
}

// Runs the step until the condition holds, at most 10 seconds.
bool waitFor(const std::function<void()>& step, const std::function<bool()>& done) {
  // Each poll runs the step first and tests the condition after it, so the effect of a tick is
  // seen in the same poll.
  return testsupport::WaitUntil([&] {
    step();
    return done();
  });
}

class TimeUpdateWindows : public ProgramFolderTest {
 protected:
  // The files are written before the window is made, because the window looks up its settings in
  // update.pro when it is constructed.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    for (const char* f : {"Reserve", "web"}) fs::create_directories(root_ / f);
    write("update.pro", {service_.address(), "1", "$20170801000000", "#"});
    // Listings are measured against this time: a file of 20231201000000 is old, one of
    // 20240105120000 is new.
    write("update.inf", {"20240101000000" + service_.address()});
    write("TR\\Testland.tr", {"20000101000000old", "00010101000000?????????"});
    write("cities.dat", {place("Alpha", 30), place("Mine", 40)});
    // Mine is in cities.dat but not in this copy, so the installation test can check that a place
    // missing from both the copy and the download survives the merge.
    write("Reserve\\cities.dat", {place("Alpha", 30)});
    window_ = std::make_unique<TimeUpdateWindow>(links_);
  }
  void TearDown() override { window_.reset(); }

  // The answer timer's ticks until the listing is answered.
  bool answered(QTime at = QTime(0, 0, 1)) {
    // answerTick also runs the daily check against the time it is given, which is why the end of
    // the daily test passes 09:15:31 here to stay behind the start second.
    return waitFor([this, at] { window_->answerTick(at); },
                   [this] { return window_->awaited() == TimeUpdateWindow::Awaited::None; });
  }
  QStringList entries() const {
    QStringList l;
    for (int i = 0; i < window_->fileList()->count(); ++i) l << window_->fileList()->item(i)->text();
    return l;
  }

  // Declared first, so the application exists before the members below are built; Qt widgets
  // cannot be created without it.
  QApplication& app_ = testsupport::WidgetApplication();
  LoopbackService service_;
  testsupport::FakeChartDataLinks links_;
  testsupport::RecordingMessages messages_;
  // Declared last, so it is destroyed before the links and the service even if TearDown has not
  // reset it.
  std::unique_ptr<TimeUpdateWindow> window_;
  // Counts the notice given to the rest of the program; it stays 0 when an installation is
  // declined or fails.
  int installs() const { return links_.count("timeUpdateInstalled"); }
  // Lists EG-Egypt.tr, then downloads and installs it as `update`, answering the window's
  // questions with `agree`; the messages shown from the download on.
  void installEgypt(const std::string& update, bool agree) {
    // Drops a listing left by an earlier round, so the helper can run twice in one test.
    window_->cancel();
    service_.replies = {{200, "20240105120000timeregions/EG-Egypt.tr\r\n"}};
    window_->showNew();
    // A fatal assertion leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    ASSERT_TRUE(answered());
    ASSERT_TRUE(window_->filesListed());
    // Cleared after the listing, so that shown[0] is the first question of the installation and
    // shown[1] what follows it.
    messages_.shown.clear();
    messages_.answer = agree;
    service_.replies = {{200, update}};
    window_->apply();
    ASSERT_TRUE(waitFor([this] { window_->installTick(); }, [this] { return !window_->installing(); }));
  }
};

// Follows one update from the listing to the installed files. Old.tr is dated before the last
// installation of 1 January 2024, so two of the three files are listed.
TEST_F(TimeUpdateWindows, ListsDownloadsAndInstalls) {
  EXPECT_TRUE(window_->automaticBox()->isChecked());
  EXPECT_FALSE(window_->applyButton()->isEnabled());
  service_.replies = {{200,
                       "20231201000000timeregions/Old.tr\r\n"
                       "20240105120000timeregions/Testland.tr\r\n"
                       "20240106000000cities.dat\r\n"}};
  window_->showNew();
  // showNew returns without waiting; the pending request is already on record as 2.
  EXPECT_EQ(read("update.pro").at(1), "2");
  ASSERT_TRUE(answered());
  EXPECT_EQ(read("update.pro").at(1), "1");  // the answer 3 keeps automatic updating on
  ASSERT_TRUE(window_->filesListed());
  // The list opens with the newest file first, and the time 20240105120000 is written as
  // 05.01.2024 12:00:00.
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("Список населённых пунктов       06.01.2024  00:00:00"),
                                    QStringLiteral("Часовой регион Testland         05.01.2024  12:00:00")}));
  // The tick brings the controls in line with the state: while a listing is shown it can be
  // applied, but neither asked for again nor given another address.
  window_->stateTick();
  EXPECT_TRUE(window_->applyButton()->isEnabled());
  EXPECT_FALSE(window_->showNewButton()->isEnabled());
  EXPECT_FALSE(window_->resourceField()->isEnabled());
  EXPECT_TRUE(window_->fileHeader()->text().startsWith(QStringLiteral(" Файлы для обновления:  2")));

  // Sorting goes by the shown text, where С precedes Ч. A second call on the same column reverses
  // the order, and changing to the date column starts with the newest.
  window_->sortByName();
  EXPECT_EQ(window_->order(), UpdateListOrder::NameAscending);
  EXPECT_TRUE(entries().at(0).startsWith(QStringLiteral("Список")));
  window_->sortByName();
  EXPECT_TRUE(entries().at(0).startsWith(QStringLiteral("Часовой")));
  window_->sortByDate();
  EXPECT_EQ(window_->order(), UpdateListOrder::DateDescending);

  // Replies are used in the order of the requests: the region table is fetched first, although the
  // atlas stands first in the list on screen.
  service_.replies = {{200, regionFile()}, {200, JoinLines({place("Beta", 20), place("Alpha", 30)})}};
  window_->apply();
  EXPECT_EQ(read("update.pro").at(1), "7");
  ASSERT_TRUE(waitFor([this] { window_->installTick(); }, [this] { return !window_->installing(); }));
  EXPECT_EQ(JoinLines(read("TR\\Testland.tr")), regionFile());
  // The merged atlas is in name order whatever the order of the download, and it keeps Mine.
  EXPECT_EQ(read("cities.dat"), (Lines{place("Alpha", 30), place("Beta", 20), place("Mine", 40)}));
  EXPECT_EQ(installs(), 1);
  EXPECT_EQ(links_.shellMode.calls(), std::vector<std::string>{"requestRedraw"});  // redraw the chart
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_TRUE(messages_.shown.last().startsWith(QStringLiteral("Обновление завершено")));
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("Testland")));
  const Lines inf = read("update.inf");
  EXPECT_EQ(inf.at(0).substr(14), service_.address());
  // The times have a fixed width with the year first, so comparing them as text compares them as
  // times.
  EXPECT_GT(inf.at(0).substr(0, 14), "20240101000000");
  EXPECT_EQ(read("update.pro").at(1), "1");
  // A finished installation uses up the listing; the next one needs a new request.
  EXPECT_FALSE(window_->filesListed());
}

// An update that moves charts of the archive names them, with their local time and their
// universal time before and after, and installs only when the user agrees: declined, it
// changes nothing.
TEST_F(TimeUpdateWindows, AnUpdateThatMovesChartsAsksFirst) {
  // The first line is the time of the table itself; each later line gives the start of a period
  // and its offset from Greenwich.
  write("TR\\EG-Egypt.tr", {"20000101000000", "00010101000000+02:00:00"});
  ChartData anna;
  anna.name = "Anna", anna.archiveId = "0001", anna.place = "Alpha";
  // The same coordinates that place("Alpha", 30) writes, so the chart agrees with the atlas entry
  // whose zone is EG-Egypt.
  anna.coordinates = {30, 10, 31, 15};
  anna.moment = {17, 8, 1979, 5, 45, 0};  // 07:45 local at two hours east
  anna.offsetSeconds = 7200;
  anna.timeKindLetter = 'L';
  write(kArchiveFileName, {FormatArchiveLine(anna)});
  // Read back before the first round, so a refusal can be checked against what really stood on
  // disk.
  const Lines archive = read(kArchiveFileName), region = read("TR\\EG-Egypt.tr");
  // From 1979 on three hours east: 07:45 local is 04:45 universal time.
  const std::string update = JoinLines({"20240105120000", "00010101000000+02:00:00", "19790101000000+03:00:00"});
  const QString question = QStringLiteral(
      "Обновление затронет в архиве 1 гороскоп: местное время рождения остаётся прежним, меняется его перевод "
      "во время по Гринвичу.\n"
      "  Anna, 17.08.1979 07:45:00 (местное): 17.08.1979 05:45:00 → 17.08.1979 04:45:00 GMT\n"
      "\nУстановить обновление? При отказе ничего не изменится.");
  // The refusal comes first because it must leave the files as they were; the second round then
  // starts from the same state.
  for (const bool agree : {false, true}) {
    ASSERT_NO_FATAL_FAILURE(installEgypt(update, agree));
    ASSERT_GE(messages_.shown.size(), 2);
    EXPECT_EQ(messages_.shown[0], question);
    if (!agree) {
      EXPECT_EQ(messages_.shown[1], QStringLiteral("Обновление не установлено. Ничего не изменено."));
      EXPECT_EQ(read(kArchiveFileName), archive);
      EXPECT_EQ(read("TR\\EG-Egypt.tr"), region);
      // A refusal leaves no downloaded region behind either.
      EXPECT_EQ(DownloadedRegionCount(), 0);
      EXPECT_EQ(installs(), 0);
    }
  }
  // Just the hour and the offset change: 07:45 less three hours is 04:45, and 3 × 3600 is 10800
  // seconds. The local time stays 07:45.
  ChartData moved = anna;
  moved.moment.hour = 4;
  moved.offsetSeconds = 10800;
  EXPECT_EQ(read(kArchiveFileName), Lines{FormatArchiveLine(moved)});
  EXPECT_EQ(JoinLines(read("TR\\EG-Egypt.tr")), update);
  EXPECT_EQ(installs(), 1);
}

// An update that puts back a period the user edited names it before installing; declined,
// nothing changes; agreed, the edited file is kept under Reserve and the final message says where.
TEST_F(TimeUpdateWindows, AnUpdateThatChangesAnEditedPeriodAsksFirst) {
  // With an empty archive there are no charts to ask about, so the first message is the one about
  // the periods.
  write(kArchiveFileName, {});
  // In the first case the period of 17.08.1919 comes back with +03:00:00 in place of +04:00:00. In
  // the second it is gone and one of 1930 has come, so both tables hold two periods and a
  // comparison of their number would miss the loss.
  struct Case {
    const char* what;
    const char* update;  // the downloaded period lines after the first, the same in both
    // Only the beginning of the question; the check uses startsWith.
    const char* question;
  } cases[] = {
      {"the edited period put back", "19190817000000+03:00:00",
       "Обновление заменит периоды, которые в нём начинаются так же, но с другим смещением (возможно, "
       "исправленные вами):\nEG-Egypt: период с 17.08.1919 00:00, смещение +04:00:00\n"},
      {"as many periods, the edited one dropped", "19300101000000+03:00:00",
       "Обновление удалит периоды, которых в нём нет:\nEG-Egypt: период с 17.08.1919 00:00, смещение +04:00:00\n"},
  };
  for (const Case& c : cases) {
    write("TR\\EG-Egypt.tr", {"20000101000000", "00010101000000+02:00:00", "19190817000000+04:00:00"});
    // Taken as raw bytes, since the file must be unchanged after a refusal and its copy under
    // Reserve must match to the byte.
    const std::string edited = ReadFileBytes(root_ / "TR" / "EG-Egypt.tr").value();
    const std::string update = JoinLines({"20240105120000", "00010101000000+02:00:00", c.update});
    // Emptied for each case, so the count at the end sees just the copy this case has made.
    fs::remove_all(root_ / "Reserve");
    // The previous case's installation moved the time in update.inf forward; left there, it could
    // make the listing of 5 January 2024 old and leave nothing to install.
    fs::remove(root_ / "update.inf");
    for (const bool agree : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(installEgypt(update, agree));
      ASSERT_GE(messages_.shown.size(), 2) << c.what;
      EXPECT_TRUE(messages_.shown[0].startsWith(QString::fromUtf8(c.question))) << messages_.shown[0].toStdString();
      if (!agree) {
        EXPECT_EQ(messages_.shown[1], QStringLiteral("Обновление не установлено. Ничего не изменено.")) << c.what;
        EXPECT_EQ(ReadFileBytes(root_ / "TR" / "EG-Egypt.tr"), edited) << c.what;
      }
    }
    EXPECT_EQ(JoinLines(read("TR\\EG-Egypt.tr")), update) << c.what;
    // The helper clears the messages on each call, so after the loop these belong to the agreed
    // round.
    EXPECT_TRUE(messages_.shown[1].contains(QStringLiteral("Прежние файлы регионов сохранены в папке Reserve\\Обновление ")))
        << messages_.shown[1].toStdString();
    int kept = 0;
    // The name of the subfolder goes on after "Обновление ", so the whole tree is searched. A file
    // of the right name counts only if its contents equal the edited table.
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "Reserve"))
      if (entry.path().filename() == "EG-Egypt.tr") kept += ReadFileBytes(entry.path()) == edited;
    EXPECT_EQ(kept, 1) << c.what;
  }
}

// In a new program folder the window finds its settings at start-up: automatic updating
// is on, and the first use of the box does not turn it off.
TEST_F(TimeUpdateWindows, ANewFolderStartsWithAutomaticUpdatingOn) {
  // A second window is needed because the settings are looked up at construction: without
  // update.pro it must show the box checked and write a new file with 1 in it.
  window_.reset();
  std::filesystem::remove(root_ / "update.pro");
  window_ = std::make_unique<TimeUpdateWindow>(links_);
  EXPECT_TRUE(window_->automaticBox()->isChecked());
  EXPECT_EQ(read("update.pro").at(1), "1");
}

// Files fetched over plain http from another computer are installed only when the user
// says so after the warning; https and this computer ask nothing.
TEST_F(TimeUpdateWindows, PlainHttpFromAnotherHostAsksFirst) {
  // An empty text means there is nothing to ask. The question names the host without the folder
  // behind it.
  EXPECT_EQ(PlainHttpQuestion(service_.address()), "");
  EXPECT_EQ(PlainHttpQuestion("https://updates.example.org/"), "");
  EXPECT_EQ(PlainHttpQuestion("http://updates.example.org/velmora/"),
            "Веб-ресурс updates.example.org указан с протоколом http: файлы обновления будут получены без "
            "шифрования и проверки подлинности, и по дороге их могут подменить. Полученные таблицы часовых зон "
            "и список населённых пунктов заменят нынешние.\n\nПолучить и установить файлы по http?");
  service_.replies = {{200, "20240105120000timeregions/Testland.tr\r\n"}};
  window_->showNew();
  ASSERT_TRUE(answered());
  ASSERT_TRUE(window_->filesListed());
  // The listing came from the local service and the address is changed afterwards, so the question
  // has to follow what the field holds when apply is called.
  window_->resourceField()->setText(QStringLiteral("http://updates.example.org/velmora/"));
  messages_.shown.clear();
  messages_.answer = false;
  window_->apply();
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Веб-ресурс updates.example.org указан с протоколом http")));
  EXPECT_FALSE(window_->installing());
  // 7 would mean the installation had begun; the refusal comes before that stage is recorded.
  EXPECT_NE(read("update.pro").at(1), "7");
}

// One bad file refuses the whole update: Gamma has no fields after the name, so the sound region
// table fetched before it is not installed either.
TEST_F(TimeUpdateWindows, AMalformedDownloadIsRefusedAndNamed) {
  service_.replies = {{200, "20240105120000timeregions/Testland.tr\r\n20240106000000cities.dat\r\n"}};
  window_->showNew();
  ASSERT_TRUE(answered());
  const Lines tr = read("TR\\Testland.tr"), atlas = read("cities.dat");
  service_.replies = {{200, regionFile()}, {200, JoinLines({place("Beta", 20), "Gamma"})}};
  window_->apply();
  ASSERT_TRUE(waitFor([this] { window_->installTick(); }, [this] { return !window_->installing(); }));
  EXPECT_EQ(read("TR\\Testland.tr"), tr);
  EXPECT_EQ(read("cities.dat"), atlas);
  EXPECT_EQ(installs(), 0);
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("cities.dat")));
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("Ничего не изменено")));
  EXPECT_EQ(read("update.pro").at(1), "1");
  // The time of the last installation stays, so the same files still count as new at the next
  // request.
  EXPECT_EQ(read("update.inf").at(0).substr(0, 14), "20240101000000");
}

// The shown list is read again from web\update.web when sorted, and the installation names
// the file it could not write.
TEST_F(TimeUpdateWindows, ListAndInstallFailuresNameTheirFile) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;  // "" for none
  } cases[] = {
      {"the list removed", [this] { fs::remove(root_ / "web" / "update.web"); },
       "Файл списка обновлений web\\update.web не найден."},
      {"a folder for the list",
       [this] {
         // A folder under the name of the file exists but cannot be read as a list, which gives
         // the second message and not the one for a missing file.
         fs::remove(root_ / "web" / "update.web");
         fs::create_directory(root_ / "web" / "update.web");
       },
       "Файл списка обновлений web\\update.web не удается прочитать."},
      {"the list in place", [] {}, ""},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left under this name, folder included, so the new listing can
    // be stored as a file again.
    fs::remove_all(root_ / "web" / "update.web");
    window_->cancel();
    service_.replies = {{200, "20240105120000timeregions/Testland.tr\r\n"}};
    window_->showNew();
    ASSERT_TRUE(answered()) << c.what;
    ASSERT_TRUE(window_->filesListed()) << c.what;
    messages_.shown.clear();
    c.spoil();
    window_->sortByName();
    if (*c.message) {
      EXPECT_EQ(messages_.shown, QStringList{QString::fromUtf8(c.message)}) << c.what;
      // After a failed reading the list is emptied; it does not go on showing entries that are no
      // longer backed by the file.
      EXPECT_TRUE(entries().isEmpty()) << c.what;
    } else {
      EXPECT_TRUE(messages_.shown.isEmpty()) << c.what;
      EXPECT_EQ(entries().size(), 1) << c.what;
    }
  }

  // The list in place: the region file cannot be replaced by a folder standing in its way.
  fs::remove(root_ / "TR" / "Testland.tr");
  // A folder under the target name makes the write fail without any change of access rights. The
  // listing from the last case is still shown, so apply can start at once.
  fs::create_directory(root_ / "TR" / "Testland.tr");
  service_.replies = {{200, regionFile()}};
  window_->apply();
  ASSERT_TRUE(waitFor([this] { window_->installTick(); }, [this] { return !window_->installing(); }));
  EXPECT_EQ(installs(), 0);
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_EQ(messages_.shown.last(), QStringLiteral("Не удалось записать файл TR\\Testland.tr. Ничего не изменено."));
}

// showAll puts kNeverInstalled in place of the last installation while it waits, so that even the
// file from 2023 counts as new, and the answer brings the old time back.
TEST_F(TimeUpdateWindows, ShowAllKeepsTheLastInstallation) {
  window_->automaticBox()->setChecked(false);
  service_.replies = {{200, "20231201000000timeregions/Old.tr\r\n"}};
  window_->showAll();
  // With automatic updating off the stage is written with a minus sign: -2 where showNew wrote 2
  // in the first test, and 0 at rest in place of 1.
  EXPECT_EQ(read("update.pro").at(1), "-2");
  EXPECT_EQ(read("update.inf").at(0).substr(0, 14), kNeverInstalled);
  ASSERT_TRUE(answered());
  EXPECT_EQ(read("update.pro").at(1), "0");  // the answer -3
  EXPECT_EQ(entries().size(), 1);
  // If the time were not restored, merely looking at the full list would make old files count as
  // new from then on.
  EXPECT_EQ(read("update.inf"), (Lines{"20240101000000" + service_.address()}));
  window_->cancel();
  EXPECT_FALSE(window_->filesListed());
  EXPECT_TRUE(entries().isEmpty());
}

// Both requests end the wait without a listing, so the second can follow without a cancel between
// them.
TEST_F(TimeUpdateWindows, NothingNewOrNoAnswerIsSaid) {
  service_.replies = {{200, "20231201000000timeregions/Old.tr\r\n"}};
  window_->showNew();
  ASSERT_TRUE(answered());
  EXPECT_FALSE(window_->filesListed());
  EXPECT_EQ(messages_.shown.last(), QStringLiteral("Новые параметры на веб-ресурсе не найдены."));

  service_.replies = {{404, ""}};
  window_->showAll();
  ASSERT_TRUE(answered());
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("не отвечает")));
  EXPECT_EQ(read("update.pro").at(1), "1");
  // The restoring of the time that showAll set aside must also happen when the request fails.
  EXPECT_EQ(read("update.inf"), (Lines{"20240101000000" + service_.address()}));
}

// update.pro keeps the typed address in Windows-1251; the request and the message take its letters.
TEST_F(TimeUpdateWindows, ACyrillicResourceFolderIsAskedForAndNamedInItsLetters) {
  window_->resourceField()->setText(QString::fromStdString(service_.address()) + QStringLiteral("/пояса"));
  service_.replies = {{404, ""}};
  window_->showAll();
  ASSERT_TRUE(answered());
  ASSERT_FALSE(service_.requests.empty());
  // The request carries the letters as percent-encoded UTF-8: п is %D0%BF here, while its single
  // Windows-1251 byte would give %EF.
  EXPECT_NE(service_.requests[0].find("/%D0%BF%D0%BE%D1%8F%D1%81%D0%B0/update.web"), std::string::npos)
      << service_.requests[0];
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("/пояса не отвечает"))) << messages_.shown.last().toStdString();
}

TEST_F(TimeUpdateWindows, TheFieldKeepsItsWebPrefix) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"http://updates.example", "http://updates.example"},
      {"https://updates.example", "https://updates.example"},
      {"htp://updates.example", "http://"},
      {"", "http://"},
      {"ftp://updates.example", "http://"},
  };
  for (const Case& c : cases) {
    window_->resourceField()->setText(QString::fromUtf8(c.typed));
    window_->stateTick();
    EXPECT_EQ(window_->resourceField()->text(), QString::fromUtf8(c.kept)) << c.typed;
  }
  EXPECT_EQ(window_->resourceField()->cursorPosition(), 7);
}

TEST_F(TimeUpdateWindows, TheDailyCheckRunsAtTheStartTime) {
  // Hours, minutes and seconds without separators: 09:15:30.
  links_.startTime = "091530";
  service_.replies = {{200, "20240105120000timeregions/Testland.tr\r\n"}, {200, ""}};
  window_->answerTick(QTime(9, 15, 29));
  EXPECT_EQ(window_->awaited(), TimeUpdateWindow::Awaited::None);
  window_->answerTick(QTime(9, 15, 30));
  EXPECT_EQ(window_->awaited(), TimeUpdateWindow::Awaited::NewListing);
  ASSERT_TRUE(answered());
  EXPECT_TRUE(window_->filesListed());
  // A daily check that finds files lists them without a message.
  EXPECT_TRUE(messages_.shown.isEmpty());
  // The second queued reply stays unused: one start time makes one request.
  EXPECT_EQ(service_.requests.size(), 1u);
  window_->hide();

  // Without automatic updating the day passes quietly.
  window_->reset();
  window_->automaticBox()->setChecked(false);
  window_->answerTick(QTime(9, 15, 29));
  window_->answerTick(QTime(9, 15, 30));
  EXPECT_EQ(window_->awaited(), TimeUpdateWindow::Awaited::None);

  // A late tick that skips the start second still checks, once.
  window_->automaticBox()->setChecked(true);
  service_.replies = {{200, ""}};
  // The ticks go from 29 to 31, so waiting for an exact 09:15:30 would miss the day. The check
  // starts when the start time falls between two ticks, and at 32 it is already behind both.
  window_->answerTick(QTime(9, 15, 29));
  window_->answerTick(QTime(9, 15, 31));
  EXPECT_EQ(window_->awaited(), TimeUpdateWindow::Awaited::NewListing);
  ASSERT_TRUE(answered(QTime(9, 15, 31)));
  // One request from the first check and one from this one; the day with the box unchecked sent
  // none.
  EXPECT_EQ(service_.requests.size(), 2u);
  window_->answerTick(QTime(9, 15, 32));
  EXPECT_EQ(window_->awaited(), TimeUpdateWindow::Awaited::None);
}

}  // namespace
}  // namespace vm
