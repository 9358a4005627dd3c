#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/helptopic.h"
#include "interp/pronunciationdictionary.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/speechreaderwindow.h"
#include "interp/speechsettings.h"
#include "interp/ui/speechsettingswindow.h"
#include "tests/interp/speechfakes.h"
#include "tests/interp/ui/interpshellfakes.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace vm {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "interp_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);  // lives to the end of the tests
}

// A program folder with one help topic, and the windows on an engine double.
struct HelpViewerTest : ::testing::Test {
  SpeechSettings settings;  // the speech settings the windows under test read
  QTemporaryDir dir;
  FakeSpeechEngine engine;
  testsupport::FakeReadingShell shell;

  HelpViewerTest() {
    ensureApplication();
    ProgramFolder::setRoot(dir.path().toStdString());
    std::filesystem::create_directories(ProgramFolder::root() / "HELP");
    RtfDocument doc;
    for (const char* text : {"Порядок работы - H", "Первый абзац справки.", "Второй абзац."})
      doc.paragraphs.push_back(RtfParagraph{{RtfRun{Ru(text)}}});
    EXPECT_TRUE(WriteFileAtomic(helpTopicFile("Порядок работы - H"), WriteRtf(doc)));
  }
  ~HelpViewerTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w)) w->close();
  }
  static std::filesystem::path helpTopicFile(const char* title) {
    return ProgramFolder::root() / "HELP" / (std::string(title) + ".rtf");
  }
  static QString shownMessages() {
    QString all;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) all += box->text();
    return all;
  }
};

TEST_F(HelpViewerTest, TopicShownThroughItsWorkingCopy) {
  shell.colour = 0x80FF00;  // red in the low byte
  HelpViewerWindow viewer(engine, settings, shell);
  ASSERT_TRUE(viewer.openTopic("Порядок работы - H"));
  EXPECT_EQ(viewer.pane().text().palette().color(QPalette::Base), QColor(0, 0xFF, 0x80));
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Порядок работы"));
  // The heading that repeats the file name is shown without its suffix.
  EXPECT_TRUE(viewer.pane().text().toPlainText().startsWith(QStringLiteral("Порядок работы\n")));
  EXPECT_TRUE(viewer.pane().text().toPlainText().contains(QStringLiteral("Первый абзац справки.")));
  ASSERT_FALSE(viewer.workingCopy().empty());
  EXPECT_EQ(ReadFileBytes(viewer.workingCopy()), ReadFileBytes(helpTopicFile("Порядок работы - H")));
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder::root() / "h.rtf"));
  // Opened again, the topic is copied afresh.
  std::filesystem::remove(viewer.workingCopy());
  ASSERT_TRUE(viewer.openTopic("Порядок работы - H"));
  EXPECT_TRUE(std::filesystem::exists(viewer.workingCopy()));
  viewer.close();
}

TEST_F(HelpViewerTest, MissingTopicIsNamed) {
  HelpViewerWindow viewer(engine, settings, shell);
  EXPECT_FALSE(viewer.openTopic("Нет такой темы"));
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_TRUE(shownMessages().contains(QStringLiteral("«Нет такой темы»")));
}

// A topic file that is missing and one that stands there but cannot be read (a folder in
// its place) are told apart.
TEST_F(HelpViewerTest, MissingAndUnreadableTopicsSayWhich) {
  QString error;
  EXPECT_FALSE(LoadHelpTopic("Нет такой темы", {}, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("не найден"))) << error.toStdString();
  std::filesystem::create_directory(helpTopicFile("Папка вместо темы"));
  error.clear();
  EXPECT_FALSE(LoadHelpTopic("Папка вместо темы", {}, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("не удается прочитать"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("не найден"))) << error.toStdString();
}

// The files the viewer opens on request (a document to read aloud, a list) and the
// dictionary merged into a voice's say whether they are missing or stand there unreadable
// (a folder in their place); a readable file is taken without a message.
TEST_F(HelpViewerTest, OpenedFilesSayMissingOrUnreadable) {
  enum class File { Good,
                    Missing,
                    Folder };
  struct Case {
    File file;
    const char* message;  // empty: opened
  } const cases[] = {
      {File::Missing, "Файл «Анна.txt» не найден."},
      {File::Folder, "Файл «Анна.txt» не удается прочитать."},
      {File::Good, ""},
  };
  const std::filesystem::path path = ProgramFolder::root() / "Анна.txt";
  HelpViewerWindow viewer(engine, settings, shell);
  FakeSpeechEngine voices;
  voices.installed = {"Russian"};
  SpeechSettingsWindow speech(voices, settings, shell);
  speech.showWindow();
  using Open = std::function<bool()>;
  const std::pair<const char*, Open> readers[] = {
      {"document", [&] { return viewer.readDocument(path, QStringLiteral("Анна")); }},
      {"list", [&] { return viewer.showList(path, QStringLiteral("Список")); }},
      {"dictionary", [&] { return speech.mergeFrom(path, true); }},
  };
  for (const auto& [reader, open] : readers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader) + " " + std::to_string(static_cast<int>(c.file)));
      std::filesystem::remove_all(path);
      if (c.file == File::Good) { ASSERT_TRUE(WriteLines(path, {Ru("кот=кошка")})); }
      if (c.file == File::Folder) std::filesystem::create_directory(path);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w)) w->close();
      EXPECT_EQ(open(), *c.message == '\0');
      EXPECT_EQ(shownMessages(), QString::fromUtf8(c.message));
    }
  }
  viewer.close();
  speech.close();
}

// A pronunciation dictionary that stands there but cannot be read (a link to a folder) is
// never written over with what the window holds: adding a word, merging a file and closing
// the window leave it as it is, and the user is told why.
TEST_F(HelpViewerTest, AnUnreadableDictionaryIsNeverWrittenOver) {
  namespace fs = std::filesystem;
  FakeSpeechEngine voices;
  voices.installed = {"Russian"};
  const fs::path dictionary = DictionaryPath("Russian");
  const fs::path elsewhere = ProgramFolder::root() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(dictionary.parent_path());
  fs::create_directory_symlink(elsewhere, dictionary);
  const fs::path imported = ProgramFolder::root() / "Анна.txt";
  ASSERT_TRUE(WriteLines(imported, {Ru("кот=кошка")}));
  {
    SpeechSettingsWindow speech(voices, settings, shell);
    speech.showWindow();
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("не удается прочитать"))) << shownMessages().toStdString();
    EXPECT_TRUE(fs::is_symlink(dictionary));
    speech.addEntry(QStringLiteral("кот"), QStringLiteral("кошка"));
    EXPECT_TRUE(fs::is_symlink(dictionary));
    EXPECT_FALSE(speech.mergeFrom(imported, true));
    EXPECT_TRUE(fs::is_symlink(dictionary));
    speech.close();
  }
  EXPECT_TRUE(fs::is_symlink(dictionary));
  EXPECT_TRUE(fs::is_directory(elsewhere));
}

TEST_F(HelpViewerTest, ResizingKeepsTheDocumentBeingRead) {
  HelpViewerWindow viewer(engine, settings, shell);
  ASSERT_TRUE(viewer.openTopic("Порядок работы - H"));  // leaves its working copy behind
  const auto document = ProgramFolder::root() / "document .rtf";
  RtfDocument doc;
  doc.paragraphs.push_back(RtfParagraph{{RtfRun{Ru("Солнце в Овне.")}}});
  ASSERT_TRUE(WriteFileAtomic(document, WriteRtf(doc)));
  ASSERT_TRUE(viewer.readDocument(document, QStringLiteral("Анна")));
  EXPECT_EQ(engine.spoken.last(), QStringLiteral("Солнце в Овне."));
  viewer.resize(viewer.width() + 80, viewer.height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(viewer.pane().text().toPlainText(), QStringLiteral("Солнце в Овне."));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Анна"));
  EXPECT_TRUE(viewer.pane().reader().reading());
  viewer.close();
  EXPECT_FALSE(viewer.pane().reader().reading());
}

TEST_F(HelpViewerTest, AutomaticReadingStartsAfterTheTopicShows) {
  settings.automaticReading = true;
  HelpViewerWindow viewer(engine, settings, shell);
  ASSERT_TRUE(viewer.openTopic("Порядок работы - H"));
  EXPECT_TRUE(engine.spoken.isEmpty());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !engine.spoken.isEmpty(); }, 5000));
  EXPECT_EQ(engine.spoken.first(), QStringLiteral("Порядок работы."));
  // The caret follows the voice into the second paragraph.
  engine.finish();
  engine.word(7);
  EXPECT_EQ(viewer.pane().text().textCursor().position(), 15 + 7);  // after "Порядок работы\n"
  viewer.close();
}

TEST_F(HelpViewerTest, ReaderWindowReadsWhatTheWritersShow) {
  settings.automaticReading = true;
  SpeechReaderWindow reader(engine, settings, shell);
  reader.showText(QStringLiteral("Марс в Овне\nМарс_в I доме"), Ru("TEXTS\\P-SG-HS.txt"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !engine.spoken.isEmpty(); }, 5000));
  EXPECT_EQ(engine.spoken.size(), 1);
  engine.finish();
  EXPECT_EQ(engine.spoken.last(), QStringLiteral("Марс-в I доме."));
  reader.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&reader, 10000));
  QTest::keyClick(&reader.pane().text(), Qt::Key_F8);
  EXPECT_FALSE(reader.pane().reader().reading());
  QTest::keyClick(&reader.pane().text(), Qt::Key_F4);
  EXPECT_EQ(shell.sourceTexts, std::vector<std::string>{Ru("TEXTS\\P-SG-HS.txt")});
  EXPECT_EQ(shell.shownLines, (QStringList{QStringLiteral("Марс в Овне"), QStringLiteral("Марс_в I доме")}));
  QTest::keyClick(&reader.pane().text(), Qt::Key_F1);
  QTest::keyClick(&reader.pane().text(), Qt::Key_F2);
  EXPECT_EQ(shell.helpTopics, (std::vector<std::string>{"Редактирование исходных текстов", "Озвучивание текстов"}));
  reader.close();
}

// "W" hands the shown topic's file to the shell's desktop opener; "Голос" hands it the
// voice engine's page when the program folder has one, and says what to install otherwise.
TEST_F(HelpViewerTest, OutsideFilesGoToTheShellsOpener) {
  HelpViewerWindow viewer(engine, settings, shell);
  ASSERT_TRUE(viewer.openTopic("Порядок работы - H"));
  viewer.wordButton().click();
  ASSERT_EQ(shell.desktopOpened.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(shell.desktopOpened[0], helpTopicFile("Порядок работы - H")));

  QToolButton* voice = nullptr;
  for (QToolButton* b : viewer.findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("Голос")) voice = b;
  ASSERT_NE(voice, nullptr);
  voice->click();  // no page in the folder
  EXPECT_EQ(shell.desktopOpened.size(), 1u);
  EXPECT_TRUE(shownMessages().contains(QStringLiteral("espeak-ng"))) << shownMessages().toStdString();
  const auto page = ProgramFolder::root() / "TTS Engines.htm";
  ASSERT_TRUE(WriteFileAtomic(page, "<html></html>"));
  voice->click();
  ASSERT_EQ(shell.desktopOpened.size(), 2u);
  EXPECT_EQ(shell.desktopOpened[1], page);
  viewer.close();
}

}  // namespace
}  // namespace vm
