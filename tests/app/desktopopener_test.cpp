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
#include "chart/chartcompute.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/ui/rtffilewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"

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
  EXPECT_EQ(Cp1251ToUtf8(saved->paragraphs[0].text()), "Первая встреча: 12 мая.");
  EXPECT_EQ(Cp1251ToUtf8(saved->paragraphs[1].text()), "Вторая строка");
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

TEST_F(DesktopOpenerFallback, ThePlanetaryLadderSaysWhereItsPageWasSaved) {
  MainWindow window;
  testsupport::FakeDesktopOpener opener(3);
  window.action(MenuItemId::PlanetaryLadder)->trigger();
  ASSERT_EQ(opener.opened().size(), 1);
  const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
  ASSERT_EQ(boxes.size(), 1u);
  const QString page = QString::fromStdString(ProgramFolder::path("planets.htm").string());
  EXPECT_EQ(boxes[0]->text(), QStringLiteral("Страница сохранена в файле «%1».\nНа компьютере нет программы, "
                                             "которая открывает такие страницы: откройте файл в веб-обозревателе.")
                                  .arg(page));
  EXPECT_TRUE(shown<RtfFileWindow>().empty());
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
  CurrentChart().moment.hour = 22;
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

}  // namespace
}  // namespace vm
