#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "interp/pronunciationdictionary.h"
#include "interp/ui/speechsettingswindow.h"
#include "tests/interp/speechfakes.h"
#include "tests/interp/ui/interpshellfakes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "interp_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);  // lives to the end of the tests
}

// The dictionary editor of the chosen voice: every change reaches the voice's file whole.
TEST(SpeechSettingsWindow, DictionaryEditing) {
  ensureApplication();
  QTemporaryDir dir;
  ProgramFolder::setRoot(dir.path().toStdString());
  SpeechSettings settings;  // the speech settings the window edits
  settings.useDictionary = true;
  FakeSpeechEngine engine;
  engine.installed = {"Russian (Latvia)", "Russian"};
  testsupport::FakeReadingShell shell;
  SpeechSettingsWindow window(engine, settings, shell);
  window.showWindow();
  EXPECT_EQ(window.voice(), QStringLiteral("Russian"));
  const auto file = DictionaryPath("Russian");
  EXPECT_EQ(ReadLines(file), Lines{});  // a missing dictionary is made empty

  window.addEntry(QStringLiteral("кот"), QStringLiteral("кошка"));
  window.addEntry(QStringLiteral("пёс"), QStringLiteral("собака"));
  window.addEntry(QStringLiteral("  "), QStringLiteral("ничего"));
  EXPECT_EQ(ReadLines(file), (Lines{Ru("пёс=собака"), Ru("кот=кошка")}));

  // An editor holding a line "$$$" is saved only up to it.
  window.editor().setPlainText(QStringLiteral("ёж=ёжик\n$$$\nкот=котик"));
  window.saveEditor();
  EXPECT_EQ(ReadLines(file), (Lines{Ru("ёж=ёжик")}));
  EXPECT_EQ(window.editor().toPlainText(), QStringLiteral("ёж=ёжик"));

  // A letter the code page lacks would be stored as '?': neither the editor nor a new
  // entry holding one is saved, and the warning names the letter.
  window.editor().setPlainText(QStringLiteral("ёж=ёжик\nӨскемен=Оскемен"));
  window.saveEditor();
  window.addEntry(QStringLiteral("Өскемен"), QStringLiteral("Оскемен"));
  EXPECT_EQ(ReadLines(file), (Lines{Ru("ёж=ёжик")}));
  QStringList warnings;  // this window's own: boxes other tests left behind are not counted
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->parentWidget() == &window) {
      warnings << box->text();
      box->close();
    }
  ASSERT_EQ(warnings.size(), 2);
  for (const QString& w : warnings) EXPECT_NE(w.indexOf(QStringLiteral("(Ө)")), -1) << w.toStdString();
  window.editor().setPlainText(QStringLiteral("ёж=ёжик"));

  // Sorting changes the editor; the file follows at the next save (here: closing).
  window.editor().setPlainText(QStringLiteral("кот=кошка\nарка=дуга"));
  window.sortEditor();
  EXPECT_EQ(window.editor().toPlainText(), QStringLiteral("арка=дуга\nкот=кошка"));
  EXPECT_EQ(ReadLines(file), (Lines{Ru("ёж=ёжик")}));
  window.close();
  EXPECT_EQ(ReadLines(file), (Lines{Ru("арка=дуга"), Ru("кот=кошка")}));
  EXPECT_EQ(ReadLines(ProgramFolder::path("SPEECH"))->at(5), "Russian");

  // Merging in update mode: the imported entry replaces the one of the same word and
  // stands at the end.
  const auto other = ProgramFolder::root() / "other.dic";
  ASSERT_TRUE(WriteLines(other, {Ru("кот=котейка"), Ru("лис=лиса")}));
  ASSERT_TRUE(window.mergeFrom(other, true));
  EXPECT_EQ(ReadLines(file), (Lines{Ru("арка=дуга"), Ru("кот=котейка"), Ru("лис=лиса")}));
  EXPECT_FALSE(window.mergeFrom(ProgramFolder::root() / "missing.dic", true));
  EXPECT_EQ(ReadLines(file)->size(), 3u);

  // The test reads the pronunciation as typed, without the dictionary.
  window.testPronunciation(QStringLiteral("кот"));
  EXPECT_EQ(engine.spoken.last(), QStringLiteral("кот."));
}

}  // namespace
}  // namespace vm
