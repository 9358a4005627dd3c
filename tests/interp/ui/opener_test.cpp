/*
 * Checks what happens to a document from the choice of how to open it to the windows that show or
 * edit it, and the option windows that decide what is composed. The first tests call functions
 * that decide from a path, switches and a file size, and need no widgets. The later ones call
 * app() first where they need the application object, and the editor tests write small
 * Windows-1251 files into a temporary folder. The option windows edit the DocumentOptions they are
 * given and send their requests to a recording shell.
 */
#include "interp/documentopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentstate.h"
#include "interp/ui/interpretationoptionwindows.h"
#include "interp/richtextview.h"
#include "interp/ui/sourcetexteditor.h"

#include "core/cp1251.h"
#include "core/textfile.h"
#include "tests/interp/ui/interpshellfakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <optional>

namespace vm {
namespace {

QApplication& app() {
  // QApplication keeps references to argc and argv, so they must live as long as it does and are
  // static too.
  static int argc = 1;
  static char name[] = "interp_tests";
  static char* argv[] = {name, nullptr};
  // Lives to the end of the tests; another test of this program may have made it first.
  static QApplication* a = qApp ? qApp : new QApplication(argc, argv);
  return *a;
}

TEST(Opener, SourceTextsGoToTheEditorInAnyLetterCase) {
  EXPECT_EQ(DocumentAction("TEXTS\\Radix.txt", false, false, {}), OpenAction::EditSourceText);
  EXPECT_EQ(DocumentAction("TEXTS\\RADIX.TXT", true, false, 5), OpenAction::EditSourceText);
  EXPECT_EQ(OpenedFileNameOf("TEXTS\\Radix.txt"), "Radix.txt");
}

TEST(Opener, ReadingAloudAndTheSplitLimitOfRadixDocuments) {
  std::string radix = Ru("Радикс\\Иван .rtf");
  // The arguments are the path, whether to read aloud, whether the system is an older Windows, and
  // the file size, empty when the file cannot be read. With reading off the size does not matter:
  // 300000 still goes to the desktop.
  EXPECT_EQ(DocumentAction(radix, false, false, 300000), OpenAction::OpenWithDesktop);
  EXPECT_EQ(DocumentAction(radix, true, false, 200000), OpenAction::ReadAloud);
  // A size of 200000 is still read whole and one more brings the offer to split, but this concerns
  // radix documents: the one of 300000 in another folder is read at once.
  EXPECT_EQ(DocumentAction(radix, true, false, 200001), OpenAction::OfferSplit);
  EXPECT_EQ(DocumentAction(radix, true, true, 200001), OpenAction::ReadAloud);  // older Windows
  EXPECT_EQ(DocumentAction(Ru("Соляр\\Иван - 2024 .rtf"), true, false, 300000), OpenAction::ReadAloud);
  EXPECT_EQ(DocumentAction(radix, true, false, std::nullopt), OpenAction::Unreadable);
  EXPECT_EQ(SecondHalfPath(Ru("/home/u/Радикс/Иван - 1 .rtf")), Ru("/home/u/Радикс/Иван - 2 .rtf"));
}

TEST(Opener, ABareFileNameIsTheProgramFolderFileNotThePreviousOne) {
  std::filesystem::path root = "/prog";
  EXPECT_EQ(OpenedFileNameOf("notes.rtf"), "notes.rtf");
  EXPECT_EQ(PendingDocumentFile("notes.rtf", root), root / "notes.rtf");
  EXPECT_EQ(PendingDocumentFile("/abs/x.rtf", root), std::filesystem::path("/abs/x.rtf"));
}

TEST(Opener, ComposedDocumentsAreReadOnlyWhenTheirWindowAsks) {
  DocumentOptions o;
  ReadingSwitches s;
  // With a natal chart displayed the radix window's switch decides, until a month interpretation
  // is shown, which turns reading off although that switch stays on.
  s.displayedKind = ChartKind::Natal;
  EXPECT_FALSE(ComposedDocumentReadAloud(o, s));
  o.radix.readAloud = true;
  EXPECT_TRUE(ComposedDocumentReadAloud(o, s));
  s.monthInterpretationShown = true;
  EXPECT_FALSE(ComposedDocumentReadAloud(o, s));
}

TEST(Opener, SplitFileGivesTwoLoadableHalves) {
  QTemporaryDir dir;
  std::filesystem::path root(dir.path().toStdString());
  RtfDocument d;
  // Ten equal paragraphs, each of one repeated letter from a to j, so a cut in the middle gives
  // five and five, and the second half must open with the sixth letter, f.
  for (int i = 0; i < 10; ++i) d.paragraphs.push_back({{RtfRun{std::string(50, 'a' + i)}}, RtfAlignment::Left});
  ASSERT_TRUE(WriteFileAtomic(root / "x .rtf", WriteRtf(d)));
  ASSERT_TRUE(SplitDocumentFile(root / "x .rtf", root / "x - 1 .rtf", root / "x - 2 .rtf"));
  auto a = ReadRtf(*ReadFileBytes(root / "x - 1 .rtf"));
  auto b = ReadRtf(*ReadFileBytes(root / "x - 2 .rtf"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->paragraphs.size(), 5u);
  EXPECT_EQ(b->paragraphs.front().text(), std::string(50, 'f'));
}

TEST(SourceTextEditor, KeepsWindows1251AndCrLf) {
  app();
  QTemporaryDir dir;
  std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "Radix.txt";
  ASSERT_TRUE(WriteFileAtomic(file, Ru("[01.01]\r\nСолнце в Овне.\r\n")));
  auto* w = new SourceTextEditorWindow(file);
  // The line break that ends the file is not shown as an empty last line; saving puts one after
  // the last line, here the appended one.
  EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("[01.01]\nСолнце в Овне."));
  w->editor()->appendPlainText(QStringLiteral("Новая строка."));
  ASSERT_TRUE(w->save());
  EXPECT_EQ(*ReadFileBytes(file), Ru("[01.01]\r\nСолнце в Овне.\r\nНовая строка.\r\n"));
  QString unmapped;
  // Only the last character has no Windows-1251 code, so it alone is reported and not the letters
  // before it.
  SourceTextBytes(QStringLiteral("ok ☃"), &unmapped);
  EXPECT_EQ(unmapped, QStringLiteral("☃"));
  delete w;
}

// The key line of the paragraph a reader shows: found by the longest shown line the file
// holds (a sex mark or a bullet aside), then the key above it within the paragraph.
TEST(SourceTextEditor, KeyLineOfTheShownParagraph) {
  // The expected answers are indexes into these lists, counted from 0. The sentence about the
  // square stands at 4 and its key above it at 3. The one at 5 carries a mark in the file that the
  // shown text lacks, and its search goes back past 4 to the same key.
  const QStringList aspects = {QStringLiteral("[01.060.02] Солнце - секстиль - Луна"),
                               QStringLiteral("Секстиль Солнца и Луны даёт внутреннее согласие."),
                               QString(),
                               QStringLiteral("[01.090.02] Солнце - квадрат - Луна"),
                               QStringLiteral("Квадрат Солнца и Луны создаёт внутренний спор."),
                               QStringLiteral("Ж Женщине трудно выбрать между домом и делом."),
                               QString()};
  // The third entry has numbers before its bullet, so the shown line is only the tail of index 2;
  // its key is index 0, past another entry of the same paragraph.
  const QStringList forms = {QStringLiteral(" [ Л Н ["), QStringLiteral("• Годы перемен и поисков своего пути."),
                             QStringLiteral(" 1 5 • Переезд в другой город или страну."), QString()};
  // Here a key and its text share one line, so the answer is the matched line itself, 2.
  const QStringList rules = {QStringLiteral("$Характер"), QStringLiteral("[ПП01.З01]  Солнце в Овне даёт порывистую натуру."),
                             QStringLiteral("[ПП01.З02]  Солнце в Тельце делает характер основательным.")};
  struct Case {
    const QStringList* file;
    QStringList shown;
    std::optional<int> key;
  };
  const Case cases[] = {
      {&aspects, {QStringLiteral("Солнце в квадрате к Луне"), QString(), QStringLiteral("Квадрат Солнца и Луны создаёт внутренний спор.")}, 3},
      {&aspects, {QStringLiteral("Женщине трудно выбрать между домом и делом.")}, 3},
      {&forms, {QStringLiteral("Прогрессивное Солнце"), QStringLiteral("• Переезд в другой город или страну.")}, 0},
      {&rules, {QStringLiteral("Солнце в Тельце делает характер основательным.")}, 2},
      {&aspects, {QStringLiteral("Солнце в трине к Луне"), QStringLiteral("Трин Солнца и Луны помогает.")}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyLineOfShownText(*c.file, c.shown), c.key) << c.shown.join('|').toStdString();
}

// Ctrl+F shows the find field; Enter and F3 find the next place, Shift+F3 the previous one,
// round the end of the text; a missing text is said in the status bar.
TEST(SourceTextEditor, FindsForwardBackwardAndRound) {
  app();
  QTemporaryDir dir;
  std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "Aspects.txt";
  ASSERT_TRUE(WriteFileAtomic(file, Ru("[01.01]\r\nСолнце в Овне.\r\n[01.02]\r\nСолнце в Тельце.\r\n")));
  auto* w = new SourceTextEditorWindow(file);
  w->show();
  w->activateWindow();
  // Qt shortcuts work only in the active window, so the test waits for that before it sends keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w, 10000));
  QTest::keyClick(w->editor(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w->findField()->isVisible());
  w->findField()->setText(QStringLiteral("солнце"));
  QTest::keyClick(w->findField(), Qt::Key_Return);
  auto line = [&] { return w->editor()->textCursor().blockNumber(); };
  EXPECT_EQ(w->editor()->textCursor().selectedText(), QStringLiteral("Солнце"));
  EXPECT_EQ(line(), 1);
  QTest::keyClick(w->editor(), Qt::Key_F3);
  EXPECT_EQ(line(), 3);
  QTest::keyClick(w->editor(), Qt::Key_F3);  // round the end
  EXPECT_EQ(line(), 1);
  QTest::keyClick(w->editor(), Qt::Key_F3, Qt::ShiftModifier);  // round the start
  EXPECT_EQ(line(), 3);
  w->findField()->setText(QStringLiteral("Луна"));
  EXPECT_FALSE(w->findNext());
  EXPECT_EQ(line(), 3);
  EXPECT_NE(w->statusBar()->currentMessage().indexOf(QStringLiteral("Луна")), -1);
  EXPECT_TRUE(w->goToShownParagraph({QStringLiteral("Солнце в Тельце.")}));
  EXPECT_EQ(line(), 2);
  delete w;
}

// A file asked for again brings its open editor to the front instead of a second one; a
// closed editor is made anew; another owner's editors are its own.
TEST(SourceTextEditor, OneWindowPerFileForItsOwner) {
  app();
  QTemporaryDir dir;
  const std::filesystem::path root(dir.path().toStdString());
  const std::filesystem::path radix = root / "Radix.txt", aspects = root / "Aspects.txt";
  ASSERT_TRUE(WriteFileAtomic(radix, Ru("[01.01]\r\nСолнце в Овне.\r\n")));
  ASSERT_TRUE(WriteFileAtomic(aspects, Ru("[01.060.02]\r\nСекстиль.\r\n")));
  SourceTextEditors editors, others;
  // QPointer turns null when its window is deleted, which lets the test see that the closed editor
  // has really gone.
  const QPointer<SourceTextEditorWindow> first = editors.open(radix);
  ASSERT_TRUE(first);
  EXPECT_EQ(editors.open(radix), first.data());
  const QPointer<SourceTextEditorWindow> second = editors.open(aspects);
  EXPECT_NE(second.data(), first.data());
  const QPointer<SourceTextEditorWindow> elsewhere = others.open(radix);
  EXPECT_NE(elsewhere.data(), first.data());
  first->close();  // deleted on close
  // Closing only posts the deletion; with no event loop running it has to be delivered by hand
  // before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(first);
  const QPointer<SourceTextEditorWindow> again = editors.open(radix);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file(), radix);
  for (const auto& w : {again, second, elsewhere}) delete w.data();
}

TEST(RichTextView, ParagraphsAndRunsBecomeBlocksAndFormats) {
  app();
  RtfDocument d;
  RtfRun name{Ru("Иван"), true};
  // RTF font sizes are in half-points, so 20 becomes the 10 points expected below.
  RtfRun teal{Ru("папка"), false, false, false, kRtfTeal, "", 20};
  d.paragraphs.push_back({{name}, RtfAlignment::Centre});
  d.paragraphs.push_back({{teal}, RtfAlignment::Left});
  QTextDocument doc;
  FillTextDocument(d, doc);
  ASSERT_EQ(doc.blockCount(), 2);
  QTextBlock first = doc.firstBlock();
  EXPECT_EQ(first.text(), QStringLiteral("Иван"));
  EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
  EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  QTextCharFormat f = first.next().begin().fragment().charFormat();
  EXPECT_EQ(f.foreground().color(), QColor(0, 128, 128));
  EXPECT_EQ(f.fontPointSize(), 10.0);
}

TEST(OptionWindows, InitialStatesAndSourceTexts) {
  app();
  DocumentOptions o;
  testsupport::FakeOptionWindowShell none;
  // The return window takes its title, box texts and source file from this answer: for «лунар» the
  // first box leads to Lun-P-Hs.txt.
  none.kind = Ru("лунар");
  RadixInterpretationWindow radix(o.radix, none);
  ASSERT_EQ(radix.boxCount(), 8);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(radix.box(i)->isChecked()) << i;
  EXPECT_FALSE(radix.box(7)->isChecked());
  EXPECT_EQ(radix.sourceTextOf(1), radix.sourceTextOf(2));  // cusps and rulers: H-Sign.txt
  EXPECT_EQ(radix.box(6)->text(), QStringLiteral("общая предрасположенность"));

  ReturnInterpretationWindow ret(o.returns, none);
  EXPECT_EQ(ret.windowTitle(), QStringLiteral("Интерпретация лунара"));
  EXPECT_EQ(ret.box(0)->text(), QStringLiteral("планеты лунара в домах лунара"));
  EXPECT_EQ(ret.box(4)->text(), QStringLiteral("аспекты лунар - радикс"));
  EXPECT_EQ(ret.sourceTextOf(0), "TEXTS\\Lun-P-Hs.txt");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ret.box(i)->isChecked()) << i;
  EXPECT_FALSE(ret.box(5)->isChecked());
  EXPECT_FALSE(ret.box(6)->isChecked());

  RelocationInterpretationWindow rel(o.relocation, none);
  EXPECT_TRUE(rel.box(0)->isChecked());
  EXPECT_TRUE(rel.box(1)->isChecked());
  EXPECT_FALSE(rel.box(2)->isChecked());
  EXPECT_FALSE(rel.box(3)->isChecked());

  ElectionThemesWindow el(o.election, none);
  EXPECT_EQ(el.windowTitle(), QStringLiteral("Интерпретация аспектов"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(el.box(i)->isChecked());
  EXPECT_FALSE(el.box(3)->isChecked());

  // A box edits its option; closing requests nothing.
  testsupport::FakeOptionWindowShell act;
  // A second window on the same options, with its own shell so that requests count from nothing.
  // Its box changes the options at once, before the window is closed.
  RadixInterpretationWindow r2(o.radix, act);
  r2.box(3)->setChecked(false);
  EXPECT_FALSE(o.radix.aspects);
  r2.closeButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(act.documentsRequested, 0);
}

}  // namespace
}  // namespace vm
