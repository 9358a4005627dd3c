// What the program does when no desktop program opens a file it hands over: a chart's
// notes in its own editor (saved back as RTF), an RTF document in its own viewer, a page
// with the place it was saved. Through the main window's commands, the opener replaced by
// a script that reports "no program" (or success).
#include "app/dispatcher.h"
#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/pictureexportcommands.h"
#include "app/programstate.h"
#include "chart/chartcompute.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/ui/rtffilewindow.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "app/settingswindowset.h"
#include "wheel/ui/orbswindow.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "tests/app/boxanswerer.h"
#include "tests/app/desktopopenerfake.h"
#include "tests/app/everywindow.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The program's own windows of files, and its information boxes, open now.
template <typename Window>
std::vector<Window*> shown() {
  std::vector<Window*> out;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* typed = qobject_cast<Window*>(w); typed && typed->isVisible()) out.push_back(typed);
  return out;
}

void closeAll() {
  for (RtfFileWindow* w : shown<RtfFileWindow>()) {
    w->text()->document()->setModified(false);
    w->close();
  }
  for (QMessageBox* box : shown<QMessageBox>()) box->close();
  QApplication::processEvents();
}

class DesktopOpenerFallback : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { closeAll(); }
};

TEST_F(DesktopOpenerFallback, NotesOpenInTheProgramsOwnEditorAndAreSavedAsRtf) {
  MainWindow window;
  {
    testsupport::FakeDesktopOpener opener(0);  // a program opens them: nothing of the program's own
    window.action(MenuItemId::RadixNotes)->trigger();
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_TRUE(shown<RtfFileWindow>().empty());
  }
  testsupport::FakeDesktopOpener opener(3);  // no program for ".rtf"
  window.action(MenuItemId::RadixNotes)->trigger();
  const QStringList opened = opener.opened();
  ASSERT_EQ(opened.size(), 1);
  const fs::path file(opened[0].toStdString());
  const std::vector<RtfFileWindow*> editors = shown<RtfFileWindow>();
  ASSERT_EQ(editors.size(), 1u);
  RtfFileWindow& editor = *editors[0];
  EXPECT_TRUE(editor.editable());
  EXPECT_EQ(editor.file(), file);
  editor.text()->setPlainText(QStringLiteral("Первая встреча: 12 мая.\nВторая строка"));
  ASSERT_TRUE(editor.save());
  const auto saved = ReadRtf(ReadFileBytes(file).value_or(""));
  ASSERT_TRUE(saved.has_value());
  ASSERT_EQ(saved->paragraphs.size(), 2u);
  EXPECT_EQ(Utf8FromCp1251(saved->paragraphs[0].text()).utf8(), "Первая встреча: 12 мая.");
  EXPECT_EQ(Utf8FromCp1251(saved->paragraphs[1].text()).utf8(), "Вторая строка");
}

// What a reader sees of a document, however the model splits it into runs: each
// paragraph's alignment and cell, its characters (those Windows-1251 lacks included) and its
// pictures by kind, size and bytes.
std::string notesContent(const RtfDocument& d) {
  std::string out;
  for (const RtfParagraph& p : d.paragraphs) {
    out += "[" + std::to_string(static_cast<int>(p.alignment)) + " " + std::to_string(p.cell.table) + ":" +
           std::to_string(p.cell.row) + ":" + std::to_string(p.cell.column) + ":" + std::to_string(p.cell.rightTwips) + "] ";
    for (const RtfRun& r : p.runs) {
      out += r.wide.empty() ? Utf8FromCp1251(r.text).utf8()
                            : QString::fromUtf16(r.wide.data(), static_cast<qsizetype>(r.wide.size())).toStdString();
      if (!r.picture.bytes.empty())
        out += "{picture " + std::to_string(static_cast<int>(r.picture.format)) + " " + std::to_string(r.picture.widthTwips) +
               "x" + std::to_string(r.picture.heightTwips) + " " + std::to_string(std::hash<std::string>{}(r.picture.bytes)) + "}";
    }
    out += "\n";
  }
  return out;
}

// The text of the next modal message box, which is then closed.
class NextModalBox {
 public:
  NextModalBox() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text_ = box->text();
        box->accept();
        timer_.stop();
      }
    });
    timer_.start();
  }
  const QString& text() const { return text_; }

 private:
  QTimer timer_;
  QString text_;
};

// The chart's notes opened from the menu in the program's own editor, the fixture's note
// in their place: it holds a picture (with a metafile copy beside it), a picture the
// program does not show, centred, right and justified paragraphs, ☉ ♂ α β and a table.
// A word typed and "Сохранить" pressed: the file holds all of it and the word.
RtfFileWindow& notesEditorHolding(MainWindow& window, const std::string& bytes, fs::path& file) {
  {
    testsupport::FakeDesktopOpener opener(0);
    window.action(MenuItemId::RadixNotes)->trigger();
    file = fs::path(opener.opened().value(0).toStdString());
  }
  EXPECT_TRUE(WriteFileAtomic(file, bytes));
  testsupport::FakeDesktopOpener opener(3);  // no program for notes
  window.action(MenuItemId::RadixNotes)->trigger();
  EXPECT_EQ(opener.opened().size(), 1);
  const std::vector<RtfFileWindow*> editors = shown<RtfFileWindow>();
  EXPECT_EQ(editors.size(), 1u);
  return *editors.at(0);
}

QPushButton* buttonOf(QWidget& window, const QString& text) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

void typeAtEndOf(RtfFileWindow& editor, const QTextBlock& block, const QString& word) {
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor.text()->setTextCursor(cursor);
  // Key by key, as typed (QTest's key clicks know only Latin letters).
  for (const QChar c : word) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor.text(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor.text(), &release);
  }
}

void typeAtEndOfFirstParagraph(RtfFileWindow& editor, const QString& word) {
  typeAtEndOf(editor, editor.text()->document()->begin(), word);
}

TEST_F(DesktopOpenerFallback, NotesKeepTheirPicturesAlignmentSymbolsAndTablesWhenSaved) {
  MainWindow window;
  const std::string fixture = ReadFileBytes(fs::path(VELMORA_SOURCE_DIR) / "tests/app/fixtures/notes-everything.rtf").value_or("");
  const std::optional<RtfDocument> original = ReadRtf(fixture);
  ASSERT_TRUE(original);
  std::string expected = notesContent(*original);
  // The fixture holds each thing the editor must keep.
  for (const char* part : {"[1 0:0:0:0] Анна, заметки", "[2 0:0:0:0]", "[3 0:0:0:0]", "☉", "♂", "α β", "{picture 0 0x0",
                           "{picture 2 1440x720", "[0 1:0:0:2000] Планета", "[1 1:0:1:4500] Знак", "[1 1:1:1:4500] Овен",
                           "[0 0:0:0:0] После таблицы."})
    EXPECT_NE(expected.find(part), std::string::npos) << part << "\n" << expected;
  expected.insert(expected.find('\n'), " вторник");

  fs::path file;
  RtfFileWindow& editor = notesEditorHolding(window, fixture, file);
  EXPECT_FALSE(editor.notice()->text().contains(QStringLiteral("не сохраняет"))) << editor.notice()->text().toStdString();
  typeAtEndOfFirstParagraph(editor, QStringLiteral(" вторник"));
  ASSERT_TRUE(editor.text()->document()->isModified());
  QPushButton* save = buttonOf(editor, QStringLiteral("Сохранить"));
  ASSERT_NE(save, nullptr);
  save->click();
  EXPECT_FALSE(editor.text()->document()->isModified());
  const std::optional<RtfDocument> saved = ReadRtf(ReadFileBytes(file).value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(notesContent(*saved), expected);
  EXPECT_TRUE(saved->unkept.empty());
}

// Notes that hold what the editor cannot keep (headers and footers, footnotes …) say so when
// they open; "Сохранить" refuses, names what would be lost, and the file stays as it was.
TEST_F(DesktopOpenerFallback, NotesWithWhatTheEditorCannotKeepAreNotSavedOverIt) {
  MainWindow window;
  const std::string notes = "{\\rtf1\\ansi\\ansicpg1251{\\header \\pard Header\\par}\\pard Text{\\footnote \\pard Note\\par}\\par}";
  fs::path file;
  RtfFileWindow& editor = notesEditorHolding(window, notes, file);
  EXPECT_TRUE(editor.notice()->isVisibleTo(&editor));
  EXPECT_TRUE(editor.notice()->text().contains(QStringLiteral("колонтитулы, сноски"))) << editor.notice()->text().toStdString();
  typeAtEndOfFirstParagraph(editor, QStringLiteral(" again"));
  NextModalBox box;
  buttonOf(editor, QStringLiteral("Сохранить"))->click();
  EXPECT_TRUE(box.text().contains(QStringLiteral("Заметки не сохранены"))) << box.text().toStdString();
  EXPECT_TRUE(box.text().contains(QStringLiteral("колонтитулы, сноски"))) << box.text().toStdString();
  EXPECT_EQ(ReadFileBytes(file), std::optional<std::string>(notes));
  EXPECT_TRUE(editor.text()->document()->isModified());
}

// What a document means to a reader, however the model splits it into runs: each
// paragraph's alignment, page break, kept words and cell (with its shading and kept words),
// then its text in stretches of one effective look (face and size with the defaults
// resolved, bold, italic, underline, colour, kept words, field), pictures by kind and bytes.
std::string meaningOf(const RtfDocument& d) {
  std::string out;
  for (const RtfParagraph& p : d.paragraphs) {
    const RtfCell& c = p.cell;
    out += "[" + std::to_string(static_cast<int>(p.alignment)) + (p.pageBreakBefore ? " page" : "") + " " + p.kept + " " +
           std::to_string(c.table) + ":" + std::to_string(c.row) + ":" + std::to_string(c.column) + ":" +
           std::to_string(c.rightTwips) + ":" + std::to_string(c.shading) + " " + c.definition.value_or("(own)") + " " +
           c.rowDefinition.value_or("(own)") + "] ";
    std::string lastLook;
    for (const RtfRun& r : p.runs) {
      const std::string look = (r.font.empty() ? d.defaultFont : r.font) + " " +
                               std::to_string(r.halfPoints > 0 ? r.halfPoints : d.defaultHalfPoints) + " " +
                               std::to_string(r.bold) + std::to_string(r.italic) + std::to_string(r.underline) + " " +
                               std::to_string(r.colour) + " " + r.kept + " " + r.field;
      if (look != lastLook) out += "<" + look + ">";
      lastLook = look;
      out += r.wide.empty() ? Utf8FromCp1251(r.text).utf8()
                            : QString::fromUtf16(r.wide.data(), static_cast<qsizetype>(r.wide.size())).toStdString();
      if (!r.picture.bytes.empty())
        out += "{picture " + std::to_string(static_cast<int>(r.picture.format)) + " " +
               std::to_string(std::hash<std::string>{}(r.picture.bytes)) + "}";
    }
    out += "\n";
  }
  return out;
}

// The text of the whole document as the editor holds it, with its tabs, line breaks and
// non-breaking spaces.
QString editorText(const RtfFileWindow& editor) { return editor.text()->document()->toRawText(); }

// The addresses of the links the editor shows.
QStringList linksShown(const RtfFileWindow& editor) {
  QStringList links;
  for (QTextBlock block = editor.text()->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) links << it.fragment().charFormat().anchorHref();
  return links;
}

// A corpus of notes as word processors write them: each opened from the menu in the
// program's own editor is either written back with all it holds (saved unchanged it means
// the same; with a word typed in, it means the same and the word) or refused, with the
// file left as it was and the part it would lose named in Russian.
TEST_F(DesktopOpenerFallback, NotesOfWordProcessorsAreWrittenBackWholeOrRefusedByName) {
  struct Case {
    const char* file;
    const char* refused;                // the part named when the save is refused; nullptr: kept
    std::vector<QString> shown;         // what the editor shows
    std::vector<std::string> written;   // what the file holds after the save (RTF as written)
    std::vector<std::string> reread;    // what the file means when read again
    QString link{};                     // the address of a link the editor shows
    std::function<void(const RtfDocument&)> check = nullptr;  // more of the file read again
  };
  const Case cases[] = {
      {"tabs.rtf", nullptr, {QStringLiteral("Солнце\t15° Близнецов"), QStringLiteral("Луна\t3° Рака, встреча 12\u00A0мая")},
       {"\\tab 15", "12\\'a0"}, {"Солнце\t15° Близнецов", "Луна\t3° Рака, встреча 12\u00A0мая вторник"}},
      {"codepage-1252.rtf", nullptr, {QStringLiteral("Müller café Straße")}, {"\\u252?", "\\u233?", "\\u223?"},
       {"Müller café Straße вторник"}},
      {"codepage-mixed.rtf", nullptr, {QStringLiteral("Клиент: Jürgen Müller, Мюнхен")}, {"\\u252?"},
       {"Jürgen Müller, Мюнхен"}},
      {"hyperlink.rtf", nullptr, {QStringLiteral("Эфемериды на год: таблица 1985 года."), QStringLiteral("Страница 1")},
       {"HYPERLINK \"https://example.org/ephemeris?year=1985\"", "PAGE", "\\fldrslt"},
       {"таблица 1985 года", "HYPERLINK"}, QStringLiteral("https://example.org/ephemeris?year=1985")},
      {"spacing-and-breaks.rtf", nullptr, {QStringLiteral("Первый абзац\u2028вторая строка того же абзаца")},
       {"\\sb240", "\\sa120", "\\line ", "\\page"}, {"Первый абзац\vвторая строка"}, {},
       [](const RtfDocument& d) {
         ASSERT_EQ(d.paragraphs.size(), 2u);  // the line break ends no paragraph
         EXPECT_FALSE(d.paragraphs[0].pageBreakBefore);
         EXPECT_TRUE(d.paragraphs[1].pageBreakBefore);
       }},
      {"table-merged-shaded.rtf", nullptr, {QStringLiteral("Дома по Плациду"), QStringLiteral("управитель Солнце")},
       {"\\clmgf", "\\clmrg", "\\clvmgf", "\\clvmrg", "\\clcbpat", "\\red217\\green226\\blue243"}, {"Асцендент"}, {},
       [](const RtfDocument& d) {
         ASSERT_GE(d.paragraphs.size(), 2u);
         EXPECT_EQ(d.paragraphs[0].cell.shading, 0xD9E2F3);  // red 217, green 226, blue 243
         EXPECT_EQ(d.paragraphs[1].cell.shading, 0xD9E2F3);
       }},
      {"formatting-carried.rtf", nullptr, {QStringLiteral("Марс\t7 дом")},
       {"\\li720", "\\fi-360", "\\tqr\\tldot\\tx8000", "\\strike", "\\super", "\\sub", "\\scaps", "\\uldb"}, {"E=mc"}},
      {"picture.rtf", nullptr, {QStringLiteral("Карта:")}, {"\\pngblip", "89504e470d0a1a0a"}, {"{picture 0 "}},
      {"hidden-text.rtf", "скрытый текст", {QStringLiteral("Видимый текст")}, {}, {}},
      {"list.rtf", "списки", {QStringLiteral("первый пункт")}, {}, {}},
      {"header-footer.rtf", "колонтитулы", {QStringLiteral("Текст заметки.")}, {}, {}},
      {"highlight.rtf", "выделение", {QStringLiteral("важно")}, {}, {}},
      {"codepage-1250.rtf", "кодировке", {}, {}, {}},
  };
  const fs::path corpus = fs::path(VELMORA_SOURCE_DIR) / "tests/app/fixtures/notes-corpus";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MainWindow window;
    const std::string original = ReadFileBytes(corpus / c.file).value_or("");
    ASSERT_FALSE(original.empty());
    fs::path file;
    RtfFileWindow& editor = notesEditorHolding(window, original, file);
    for (const QString& shown : c.shown) EXPECT_TRUE(editorText(editor).contains(shown)) << editorText(editor).toStdString();
    if (!c.link.isEmpty()) {
      EXPECT_TRUE(linksShown(editor).contains(c.link)) << linksShown(editor).join(' ').toStdString();
    }
    QPushButton* save = buttonOf(editor, QStringLiteral("Сохранить"));
    ASSERT_NE(save, nullptr);
    if (c.refused) {
      EXPECT_TRUE(editor.notice()->text().contains(QString::fromUtf8(c.refused))) << editor.notice()->text().toStdString();
      typeAtEndOfFirstParagraph(editor, QStringLiteral(" вторник"));
      NextModalBox box;
      save->click();
      EXPECT_TRUE(box.text().contains(QStringLiteral("Заметки не сохранены"))) << box.text().toStdString();
      EXPECT_TRUE(box.text().contains(QString::fromUtf8(c.refused))) << box.text().toStdString();
      EXPECT_EQ(ReadFileBytes(file), std::optional<std::string>(original));
    } else {
      EXPECT_FALSE(editor.notice()->text().contains(QStringLiteral("не сохраняет"))) << editor.notice()->text().toStdString();
      const std::optional<RtfDocument> read = ReadRtf(original);
      ASSERT_TRUE(read);
      // Saved as it stands: it means what it meant.
      save->click();
      const std::optional<RtfDocument> unchanged = ReadRtf(ReadFileBytes(file).value_or(""));
      ASSERT_TRUE(unchanged);
      EXPECT_EQ(meaningOf(*unchanged), meaningOf(*read));
      // A word typed at the end of the last paragraph: that word more, and all the rest.
      typeAtEndOf(editor, editor.text()->document()->lastBlock(), QStringLiteral(" вторник"));
      save->click();
      EXPECT_FALSE(editor.text()->document()->isModified());
      const std::string written = ReadFileBytes(file).value_or("");
      for (const std::string& part : c.written) EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
      const std::optional<RtfDocument> saved = ReadRtf(written);
      ASSERT_TRUE(saved);
      EXPECT_TRUE(saved->unkept.empty());
      std::string meaning = meaningOf(*saved);
      for (const std::string& part : c.reread) EXPECT_NE(meaning.find(part), std::string::npos) << part << "\n" << meaning;
      const std::size_t typed = meaning.find(" вторник");
      ASSERT_NE(typed, std::string::npos) << meaning;
      EXPECT_EQ(meaning.erase(typed, std::string(" вторник").size()), meaningOf(*read));
      if (c.check) c.check(*saved);
    }
    closeAll();
  }
}

// A paragraph started with Enter after a page break keeps the paragraph's spacing but
// starts no page of its own: the notes keep one page break.
TEST_F(DesktopOpenerFallback, EnterAfterAPageBreakAddsNoSecondPageBreak) {
  MainWindow window;
  const std::string original =
      ReadFileBytes(fs::path(VELMORA_SOURCE_DIR) / "tests/app/fixtures/notes-corpus/spacing-and-breaks.rtf").value_or("");
  fs::path file;
  RtfFileWindow& editor = notesEditorHolding(window, original, file);
  QTextCursor cursor(editor.text()->document()->lastBlock());
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor.text()->setTextCursor(cursor);
  QTest::keyClick(editor.text(), Qt::Key_Return);
  typeAtEndOf(editor, editor.text()->document()->lastBlock(), QStringLiteral("ещё"));
  buttonOf(editor, QStringLiteral("Сохранить"))->click();
  const std::optional<RtfDocument> saved = ReadRtf(ReadFileBytes(file).value_or(""));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->paragraphs.size(), 3u);
  EXPECT_TRUE(saved->paragraphs[1].pageBreakBefore);
  EXPECT_FALSE(saved->paragraphs[2].pageBreakBefore);
  EXPECT_EQ(saved->paragraphs[2].kept, saved->paragraphs[1].kept);
  EXPECT_EQ(Utf8FromCp1251(saved->paragraphs[2].text()).utf8(), "ещё");
}

// Notes that stand there but cannot be read (here a link to a folder) are not replaced by an
// empty document when they are opened: the link stays, and the user is told why nothing shows.
TEST_F(DesktopOpenerFallback, UnreadableNotesAreNotReplacedWhenOpened) {
  MainWindow window;
  fs::path file;
  {
    testsupport::FakeDesktopOpener opener(0);
    window.action(MenuItemId::RadixNotes)->trigger();
    file = fs::path(opener.opened().value(0).toStdString());
  }
  fs::remove(file);
  const fs::path elsewhere = ProgramFolder::root() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, file);
  testsupport::FakeDesktopOpener opener(3);
  window.action(MenuItemId::RadixNotes)->trigger();
  ASSERT_EQ(opener.opened().size(), 1);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_TRUE(fs::is_directory(elsewhere));
  EXPECT_TRUE(shown<RtfFileWindow>().empty());
  const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("не удается показать"))) << boxes[0]->text().toStdString();
}

TEST_F(DesktopOpenerFallback, ARadixDocumentIsShownInTheProgramsOwnViewer) {
  MainWindow window;
  testsupport::FakeDesktopOpener opener(3);
  window.documentWindowSet().composeRadixDocument();
  const QStringList opened = opener.opened();
  ASSERT_EQ(opened.size(), 1);
  const std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_FALSE(viewers[0]->editable());
  EXPECT_TRUE(viewers[0]->text()->toPlainText().contains(QStringLiteral("Иван Петров")));
}

// The pictures a viewer shows, as its document holds them.
std::vector<QImage> picturesShown(const RtfFileWindow& viewer) {
  std::vector<QImage> pictures;
  QTextDocument& document = *viewer.text()->document();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
        pictures.push_back(
            document.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>());
  return pictures;
}

// The main window's desk for saving pictures with the save dialog answered by the test;
// the rest (the clipboard, opening the saved file) is the program's own.
struct AnsweredSaveDialog : DesktopPictureExportDesk {
  explicit AnsweredSaveDialog(QWidget* parent, QString answer)
      : DesktopPictureExportDesk(parent), answer_(std::move(answer)) {}
  QString chooseFile(const QString&, const QString&) override { return answer_; }
  QString answer_;
};

// A file the program has just written at the user's command, which no program on the
// desktop opens: the message says first that it was saved and where, then why it did not
// open (the picture in JPEG and BMP, the planetary ladder's page, the long-term page).
TEST_F(DesktopOpenerFallback, AFileJustWrittenIsSaidToBeSavedAndWhere) {
  MainWindow window;
  window.dispatcher().openLiveChart();  // a chart drawn on the screen
  struct Case {
    const char* what;
    std::function<void()> command;
    fs::path file;
    const char* saved;
  };
  const fs::path jpeg = ProgramFolder::root() / "Карта.jpg", bitmap = ProgramFolder::root() / "Карта.bmp";
  AnsweredSaveDialog jpegDesk(&window, QString::fromStdString(jpeg.string()));
  AnsweredSaveDialog bitmapDesk(&window, QString::fromStdString(bitmap.string()));
  const Case cases[] = {
      {"JPEG", [&] { window.pictureExport().setDesk(jpegDesk); window.action(MenuItemId::SaveJpeg)->trigger(); }, jpeg,
       "Файл сохранён: «"},
      {"BMP", [&] { window.pictureExport().setDesk(bitmapDesk); window.action(MenuItemId::SaveBmp)->trigger(); }, bitmap,
       "Файл сохранён: «"},
      {"the planetary ladder", [&] { window.action(MenuItemId::PlanetaryLadder)->trigger(); },
       ProgramFolder::path("planets.htm"), "Страница сохранена в файл «"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::FakeDesktopOpener opener(3);
    c.command();
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_TRUE(fs::exists(c.file));
    const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = boxes[0]->text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.saved) + QString::fromStdString(c.file.string()) + QStringLiteral("»")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("нет программы"))) << text.toStdString();
    EXPECT_TRUE(shown<RtfFileWindow>().empty());
    closeAll();
  }
}

// "Сохранить в формате MS Word..." on a desktop without a program for documents: the
// program's viewer shows the picture that was saved, as drawn, and names the file.
TEST_F(DesktopOpenerFallback, ThePictureDocumentShowsItsPictureInTheProgramsOwnViewer) {
  MainWindow window;
  window.dispatcher().openLiveChart();  // a chart drawn on the screen
  const fs::path target = ProgramFolder::root() / "MS Word" / "Карта.doc";
  AnsweredSaveDialog desk(&window, QString::fromStdString(target.string()));
  window.pictureExport().setDesk(desk);
  testsupport::FakeDesktopOpener opener(3);
  window.action(MenuItemId::SaveWord)->trigger();
  ASSERT_EQ(opener.opened(), QStringList{QString::fromStdString(target.string())});
  const std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Карта.doc"));
  const std::vector<QImage> pictures = picturesShown(*viewers[0]);
  ASSERT_EQ(pictures.size(), 1u);
  // The picture as the save drew it and put it on the clipboard.
  const QImage drawn = QApplication::clipboard()->image();
  ASSERT_FALSE(drawn.isNull());
  EXPECT_GT(drawn.height(), 600);
  EXPECT_EQ(pictures[0].convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(shown<QMessageBox>().empty());
}

// A document the viewer cannot read is named with the reason, in Russian; nothing blank
// stays on the screen.
TEST_F(DesktopOpenerFallback, AnUnreadableDocumentIsNamedWithTheReason) {
  MainWindow window;
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nothing: no such file
    const char* reason;
  } cases[] = {
      {"Текст.rtf", std::string("Просто текст, не RTF"), "в нём нет текста в формате RTF, или файл поврежден"},
      {"Обрыв.doc", std::string("{\\rtf1\\ansi никогда не закрыт"), "в нём нет текста в формате RTF, или файл поврежден"},
      {"Нет такого.rtf", std::nullopt, "файл не найден"},
  };
  for (const Case& c : cases) {
    const fs::path file = ProgramFolder::root() / "Радикс" / c.name;
    fs::create_directories(file.parent_path());
    if (c.bytes) {
      ASSERT_TRUE(WriteFileAtomic(file, *c.bytes));
    }
    testsupport::FakeDesktopOpener opener(3);
    window.documentWindowSet().openArchiveFile(MenuItemId::RadixArchiveInterpretation, file.string());
    ASSERT_EQ(opener.opened().size(), 1) << c.name;
    const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Документ «%1» не удается показать: %2.")
                                    .arg(QString::fromStdString(file.string()), QString::fromUtf8(c.reason)));
    EXPECT_TRUE(shown<RtfFileWindow>().empty()) << c.name;
    closeAll();
  }
}

// Filing the same interpretation again shows it in the viewer already open, as it is now,
// instead of one more window with the old text beside it.
TEST_F(DesktopOpenerFallback, FilingADocumentAgainReusesItsViewer) {
  MainWindow window;
  testsupport::FakeDesktopOpener opener(3);
  window.documentWindowSet().composeRadixDocument();
  ASSERT_EQ(opener.opened().size(), 1);
  std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  RtfFileWindow* first = viewers[0];
  EXPECT_TRUE(first->text()->toPlainText().contains(QStringLiteral("30.06.1985  23:30:00 GMT")));

  // An hour earlier, filed again over the same document.
  SharedCurrentChart().moment.hour = 22;
  computeNatalChart();
  QTimer::singleShot(100, [] {
    for (QMessageBox* box : shown<QMessageBox>())
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QStringLiteral("Заменить")) b->click();
  });
  window.documentWindowSet().composeRadixDocument();
  ASSERT_EQ(opener.opened(2).size(), 2);
  viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0], first);
  EXPECT_TRUE(first->text()->toPlainText().contains(QStringLiteral("30.06.1985  22:30:00 GMT")));
  EXPECT_FALSE(first->text()->toPlainText().contains(QStringLiteral("23:30:00")));
}

// A document opens in the viewer at its start, and the keys move the cursor through it as
// through any text: Ctrl+End to the end, Ctrl+Home back, the arrows line by line. Both ways
// a document comes to the viewer: filed by the program, and chosen from an archive menu.
TEST_F(DesktopOpenerFallback, TheViewerOpensADocumentAtItsStartAndTheKeysMoveThroughIt) {
  MainWindow window;
  const fs::path chosen = ProgramFolder::root() / "Радикс" / "Длинный.rtf";
  fs::create_directories(chosen.parent_path());
  RtfDocument longDocument;
  for (int i = 1; i <= 300; ++i) {
    RtfParagraph line;
    line.runs.push_back(RtfRun{Ru("Строка ") + std::to_string(i)});
    longDocument.paragraphs.push_back(std::move(line));
  }
  ASSERT_TRUE(WriteFileAtomic(chosen, WriteRtf(longDocument)));
  const std::function<void()> ways[] = {
      [&] { window.documentWindowSet().composeRadixDocument(); },
      [&] { window.documentWindowSet().openArchiveFile(MenuItemId::RadixArchiveInterpretation, chosen.string()); },
  };
  for (const auto& open : ways) {
    testsupport::FakeDesktopOpener opener(3);
    open();
    ASSERT_EQ(opener.opened().size(), 1);
    const std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
    ASSERT_EQ(viewers.size(), 1u);
    QTextEdit& text = *viewers[0]->text();
    ASSERT_GT(text.document()->blockCount(), 20);
    EXPECT_EQ(text.textCursor().position(), 0);
    EXPECT_EQ(text.verticalScrollBar()->value(), text.verticalScrollBar()->minimum());
    const int end = text.document()->characterCount() - 1;
    QTest::keyClick(&text, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(text.textCursor().position(), end);
    EXPECT_GT(text.verticalScrollBar()->value(), text.verticalScrollBar()->minimum());
    QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(text.textCursor().position(), 0);
    EXPECT_LT(text.verticalScrollBar()->value(), text.fontMetrics().lineSpacing());
    QTest::keyClick(&text, Qt::Key_Down);
    EXPECT_EQ(text.textCursor().blockNumber(), 1);
    EXPECT_TRUE(text.isReadOnly());
    closeAll();
  }
}

// A photograph in a word processor's document (JPEG) shows as the PNG pictures do; a picture
// of a kind the viewer cannot show is named above the text instead of leaving an empty line.
TEST_F(DesktopOpenerFallback, AJpegPictureShowsAndAnUnknownPictureIsNamed) {
  MainWindow window;
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(QColor(200, 40, 40));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(photo.save(&buffer, "JPG"));
  std::string hex;
  for (unsigned char c : jpeg) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  const fs::path file = ProgramFolder::root() / "Радикс" / "Фото.rtf";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(WriteFileAtomic(file, "{\\rtf1\\ansi\\ansicpg1251 \\'d4\\'ee\\'f2\\'ee:\\par {\\pict\\jpegblip\\picw40\\pich30 " + hex +
                                        "}\\par {\\pict\\wmetafile8\\picw1\\pich1 0100}\\par}"));
  testsupport::FakeDesktopOpener opener(3);
  window.documentWindowSet().openArchiveFile(MenuItemId::RadixArchiveInterpretation, file.string());
  ASSERT_EQ(opener.opened().size(), 1);
  const std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  // The metafile stands in the text as a marked frame.
  const std::vector<QImage> pictures = picturesShown(*viewers[0]);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].size(), QSize(40, 30));
  const QColor middle = pictures[0].pixelColor(20, 15);
  EXPECT_NEAR(middle.red(), 200, 12);
  EXPECT_NEAR(middle.green(), 40, 12);
  EXPECT_TRUE(viewers[0]->notice()->isVisibleTo(viewers[0]));
  EXPECT_TRUE(viewers[0]->notice()->text().contains(QStringLiteral("не показывает"))) << viewers[0]->notice()->text().toStdString();
}

// A file no program opens is named with what happened, and nothing claims it was saved when
// the program only opened it: a Word document in the binary format, a page, any other file.
TEST_F(DesktopOpenerFallback, AFileNoProgramOpensIsNamedWithoutClaimingASave) {
  MainWindow window;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"Старый.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), "двоичном формате Word"},
      {"Страница.htm", "<html><body>x</body></html>", "Страница «"},
      {"Таблица.xls", "xls", "нет программы, которая открывает файлы этого типа"},
  };
  for (const Case& c : cases) {
    const fs::path file = ProgramFolder::root() / "Радикс" / c.name;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
    testsupport::FakeDesktopOpener opener(3);
    window.documentWindowSet().openArchiveFile(MenuItemId::RadixArchiveInterpretation, file.string());
    ASSERT_EQ(opener.opened().size(), 1) << c.name;
    const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    const QString text = boxes[0]->text();
    EXPECT_TRUE(text.contains(QString::fromStdString(file.string()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("сохран"))) << text.toStdString();
    EXPECT_TRUE(shown<RtfFileWindow>().empty()) << c.name;
    closeAll();
  }
}

// The long-term page's dialog stays on top of the program's windows: the message that its page
// found no program, and the orbs window its buttons open, stand in front of it, not behind.
TEST_F(DesktopOpenerFallback, WhatTheLongTermPageDialogCausesStandsInFrontOfIt) {
  MainWindow window;
  window.show();
  window.settingsWindows().showLongTermHtml(LongTermHtmlOpening{{2025, 2026, 2027}, 2026, 0, 12});
  LongTermPageWindow& page = window.settingsWindows().longTermPage();
  ASSERT_TRUE(page.isVisible());
  ASSERT_TRUE(page.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QApplication::setActiveWindow(&page);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == &page; }, 3000));
  {
    testsupport::FakeDesktopOpener opener(3);
    QPushButton* apply = testsupport::FindButton(page, QStringLiteral("Применить"));
    ASSERT_TRUE(apply);
    apply->click();
    ASSERT_EQ(opener.opened().size(), 1);
    const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->text().startsWith(QStringLiteral("Страница сохранена в файл «"))) << boxes[0]->text().toStdString();
    ASSERT_TRUE(boxes[0]->parentWidget());
    EXPECT_EQ(boxes[0]->parentWidget()->window(), &page);
    EXPECT_TRUE(boxes[0]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    closeAll();
  }
  QApplication::setActiveWindow(&page);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == &page; }, 3000));
  bool orbsInFront = false, orbsShown = false;
  testsupport::ModalCloser closer([&](QWidget& modal) {
    if (!dynamic_cast<OrbsWindow*>(&modal)) return;
    orbsShown = true;
    orbsInFront = modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
  QPushButton* orbs = testsupport::FindButton(page, QStringLiteral("Орбисы транзитов"));
  ASSERT_TRUE(orbs);
  orbs->click();
  ASSERT_TRUE(orbsShown);
  EXPECT_TRUE(orbsInFront);
  // Opened from the main window afterwards, the orbs window takes its ordinary place again.
  orbsShown = false;
  page.hide();
  QApplication::setActiveWindow(&window);
  window.action(MenuItemId::Orbs)->trigger();
  ASSERT_TRUE(orbsShown);
  EXPECT_FALSE(orbsInFront);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// Escape and «Закрыть» close the notes and the document viewer at the first press, as every
// other window closes; notes with unsaved changes are asked about first, and what the user
// answers is done: «Сохранить» writes them and closes, «Отмена» keeps the window open.
TEST_F(DesktopOpenerFallback, EscapeAndCloseCloseTheNotesAndTheViewerAtTheFirstPress) {
  MainWindow window;
  window.show();
  enum class Key { Escape, CloseButton, CloseButtonFromBehind };
  struct Case {
    const char* what;
    bool notes;
    bool typed;
    Key key;
    QMessageBox::StandardButton answer;  // to the question about unsaved notes
    bool closed;
    bool saved;
  };
  const Case cases[] = {
      {"notes, Escape", true, false, Key::Escape, QMessageBox::NoButton, true, false},
      {"notes, «Закрыть»", true, false, Key::CloseButton, QMessageBox::NoButton, true, false},
      {"typed notes, Escape, «Сохранить»", true, true, Key::Escape, QMessageBox::Save, true, true},
      {"typed notes, «Закрыть», «Отмена»", true, true, Key::CloseButton, QMessageBox::Cancel, false, false},
      {"typed notes, «Закрыть», «Не сохранять»", true, true, Key::CloseButton, QMessageBox::Discard, true, false},
      // The main window still the active one when «Закрыть» is clicked: the question stands in
      // front of the notes, not of the main window behind them.
      {"typed notes, «Закрыть» from behind, «Сохранить»", true, true, Key::CloseButtonFromBehind, QMessageBox::Save, true, true},
      {"document viewer, Escape", false, false, Key::Escape, QMessageBox::NoButton, true, false},
      {"document viewer, «Закрыть»", false, false, Key::CloseButton, QMessageBox::NoButton, true, false},
  };
  fs::path document;  // the radix document of a case before: written anew, not asked about
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!document.empty()) fs::remove(document);
    testsupport::FakeDesktopOpener opener(3);  // no program for the file: the program's own window
    if (c.notes) window.action(MenuItemId::RadixNotes)->trigger();
    else window.documentWindowSet().composeRadixDocument();
    ASSERT_EQ(opener.opened().size(), 1);
    const std::vector<RtfFileWindow*> windows = shown<RtfFileWindow>();
    ASSERT_EQ(windows.size(), 1u);
    QPointer<RtfFileWindow> own = windows[0];
    const fs::path file = own->file();
    if (!c.notes) document = file;
    const std::optional<std::string> before = ReadFileBytes(file);
    if (c.typed) typeAtEndOfFirstParagraph(*own, QStringLiteral(" среда"));
    QWidget* const notes = own.data();
    std::optional<testsupport::BoxAnswerer> answering(std::in_place, c.answer);
    QWidget* active = c.key == Key::CloseButtonFromBehind ? static_cast<QWidget*>(&window) : own.data();
    active->activateWindow();
    QApplication::setActiveWindow(active);
    if (c.key == Key::Escape) QTest::keyClick(own->text(), Qt::Key_Escape);
    else buttonOf(*own, QStringLiteral("Закрыть"))->click();
    const QStringList asked = answering->asked;
    const bool inFrontOfNotes = !answering->owners.isEmpty() && answering->owners.back() == notes;
    answering.reset();
    QApplication::processEvents();
    EXPECT_EQ(own.isNull() || !own->isVisible(), c.closed);
    EXPECT_EQ(asked.size(), c.typed ? 1 : 0) << asked.join('\n').toStdString();
    if (c.typed) {
      EXPECT_TRUE(inFrontOfNotes);
    }
    if (c.typed && !asked.isEmpty()) {
      EXPECT_TRUE(asked[0].contains(QStringLiteral("Сохранить изменения"))) << asked[0].toStdString();
    }
    const std::optional<std::string> after = ReadFileBytes(file);
    if (c.saved) {
      const std::optional<RtfDocument> saved = ReadRtf(after.value_or(""));
      ASSERT_TRUE(saved);
      EXPECT_NE(notesContent(*saved).find("среда"), std::string::npos) << notesContent(*saved);
    } else {
      EXPECT_EQ(after, before);
    }
    closeAll();
  }
}

}  // namespace
}  // namespace vm
