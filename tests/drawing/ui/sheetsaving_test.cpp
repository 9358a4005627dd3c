// Saving a sheet through the save dialog: the name the user gives, the extension added, the
// question before a file of the completed name is replaced, a failure told and nothing
// reported as written when the user cancels.
#include "core/programfolder.h"
#include "tests/support/widgettest.h"
#include "drawing/ui/sheetsaving.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

namespace fs = std::filesystem;

struct SaveCase {
  const char* what;
  const char* typed;     // the name typed into the dialog; nullptr: the dialog cancelled
  bool completedExists;  // a file of the completed name is there before
  bool replaceAnswer;    // the answer to "Заменить его?"
  const char* failure;   // what the writer answers
  const char* written;   // the file written, relative to the folder; nullptr: none
  bool asked;            // whether the replace question came
};

const SaveCase kCases[] = {
    {"a name with its extension is written as typed", "sheet.bmp", false, true, "", "sheet.bmp", false},
    {"a name without it gains the format's extension", "sheet", false, true, "", "sheet.bmp", false},
    {"a completed name that is taken is asked about and kept on No", "sheet", true, false, "", nullptr, true},
    {"and replaced on Yes", "sheet", true, true, "", "sheet.bmp", true},
    {"a failure of the writer is told and nothing reported", "sheet.bmp", false, true,
     "Не удалось записать файл.", nullptr, false},
    {"a cancelled dialog writes nothing", nullptr, false, true, "", nullptr, false},
};

TEST(SheetSaving, TheChosenNameIsCompletedAskedAboutAndWritten) {
  testsupport::WidgetApplication();
  for (const SaveCase& c : kCases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const fs::path previous = ProgramFolder::root();
    ProgramFolder::setRoot(fs::path(root.path().toStdString()));
    const fs::path folder = ProgramFolder::path(PictureFolderName(PictureFormat::Bitmap));
    fs::create_directories(folder);
    if (c.completedExists) std::ofstream(folder / "sheet.bmp") << "old";

    testsupport::RecordingMessages messages;
    messages.answer = c.replaceAnswer;
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Лист"));
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialogShown = true;
      if (!c.typed) {
        dialog->reject();
        return;
      }
      dialog->selectFile(QString::fromStdString((folder / c.typed).string()));
      static_cast<QDialog*>(dialog)->accept();
    });
    std::vector<fs::path> writes;
    const std::optional<std::string> result =
        SaveSheetAs(&parent, PictureFormat::Bitmap, QStringLiteral("Предложено"), [&](const fs::path& target) {
          writes.push_back(target);
          return Utf8Text(std::string(c.failure));
        });
    ProgramFolder::setRoot(previous);

    ASSERT_TRUE(dialogShown);
    const bool asked = messages.shown.contains(
        QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QString::fromStdString((folder / "sheet.bmp").string())));
    EXPECT_EQ(asked, c.asked);
    if (c.written) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(fs::path(*result), folder / c.written);
      EXPECT_EQ(writes, std::vector<fs::path>{folder / c.written});
    } else {
      EXPECT_FALSE(result.has_value());
      if (*c.failure) {
        EXPECT_EQ(writes.size(), 1u);
        EXPECT_TRUE(messages.shown.contains(QString::fromUtf8(c.failure)));
      } else {
        EXPECT_TRUE(writes.empty());
      }
    }
  }
}

}  // namespace
}  // namespace vm
