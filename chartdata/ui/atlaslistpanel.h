#pragma once
// The atlas list panel of the birth-data window, the place chooser and the atlas window:
// cities.dat line by line in a fixed-pitch font, four header buttons that sort by a
// column, the current line under the list, the search field and the buttons
// "Редактировать" and "Найти в Интернете".
#include "chartdata/actualplacevalue.h"
#include "chartdata/atlaslist.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vm {

// The atlas lines for a list; when cities.dat is missing or cannot be read, the user is
// told so (the list is then empty, and nothing writes the atlas from it).
Lines ReadAtlasForList(QWidget* parent);

class AtlasListPanel : public QWidget {
  Q_OBJECT
 public:
  explicit AtlasListPanel(size_t regionSortWidth, QWidget* parent = nullptr);

  // Loads cities.dat (a missing file gives an empty list); the sort key stays.
  void reload();
  void setLines(Lines lines);
  // The start of the place chooser and the atlas window: the missing region files of the
  // atlas are made (empty), the sort key becomes 0, the place of Actual (from its owner) gets
  // its 50°27' correction, handed back to the owner, the list is loaded and the place becomes
  // the current line.
  void startAtActualPlace(ActualPlaceValue& owner);
  // The sort key becomes 0.
  void resetSort();
  // Makes a line the current one and shows it in the list (nothing is selected when the
  // list does not hold it).
  void setCurrentLine(const std::string& line);
  const std::string& currentLine() const { return state_.currentLine(); }
  // The search field emptied, its "не найдено" hidden; the current line stays.
  void clearSearch();
  // The current line is cleared and the list loses its selection.
  void clearCurrentLine();
  const AtlasListState& state() const { return state_; }
  void clickHeader(AtlasSortKey key);

  QListWidget* list() const { return list_; }
  QLineEdit* searchField() const { return search_; }
  // Shown while the search text begins no line of the atlas.
  QLabel* notFoundLabel() const { return notFound_; }
  QLineEdit* currentLineField() const { return current_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* webButton() const { return web_; }

 signals:
  void currentLineChanged();
  // A double click on a line.
  void lineActivated();
  // Enter in the list.
  void enterPressed();
  void editRequested();
  void webLookupRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillList();
  void showCurrent(bool afterSort);
  void paintHeaders();
  void onRowChanged(int row);
  void onSearch(const QString& text);

  AtlasListState state_;
  QListWidget* list_ = nullptr;
  QLineEdit* current_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* notFound_ = nullptr;  // "не найдено": the search text begins no line
  QPushButton* edit_ = nullptr;
  QPushButton* web_ = nullptr;
  QPushButton* headers_[4] = {};
  bool filling_ = false;
};

}  // namespace vm
