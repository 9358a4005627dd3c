#pragma once
// The window of the files a forecast keeps for one chart in a folder of its own: the list
// (each line showing part of the file name), "Открыть" (also a double click), "Удалить"
// (also the Delete key), "Удалить все", both asking first, "Создать" and "Закрыть" (also
// Esc). Each forecast says which files it lists, what a line shows and how a file opens.
#include "core/utf8text.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace vm {

// The texts of one kind of saved files.
struct SavedFilesTexts {
  Utf8Literal heading;       // the label above the list
  Utf8Literal deleteOne;     // the question before "Удалить"
  Utf8Literal deleteAll;     // the question before "Удалить все"
  Utf8Literal deleteFailed;  // a file that could not be erased
};

class SavedFilesWindow : public QDialog {
  Q_OBJECT

 public:
  SavedFilesWindow(const SavedFilesTexts& texts, QWidget* parent = nullptr);

  std::function<void()> onCreate;  // "Создать", after the window closed

  // Shows the chart's folder under the caption.
  void showFolder(const QString& caption, const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  void refill();
  QListWidget* list() const { return list_; }
  QPushButton* createButton() const { return create_; }

  void openSelected();
  void deleteSelected();
  void deleteAll();

 protected:
  // The file names (Windows-1251) in list order.
  virtual std::vector<std::string> names() const = 0;
  // What the list shows of a name.
  virtual QString shownText(const std::string& name) const = 0;
  virtual std::filesystem::path pathOf(const std::string& name) const = 0;
  // Reads the file to open; false (after saying why) keeps the window open.
  virtual bool load(const std::string& name) = 0;
  // After the window closed on a loaded file.
  virtual void opened(const std::string& name) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SavedFilesTexts texts_;
  QListWidget* list_;
  QPushButton* create_;
  std::filesystem::path folder_;
};

}  // namespace vm
