#pragma once
// The archive window: the charts of DataBase.dat (or of the selection file P1), sorted by
// a column; open a chart, open it in a new instance, delete charts with their own files,
// move charts to the top, keep notes; and hand the picked chart to whatever command opened
// the window, by CallerMode.
#include "chartdata/archivelist.h"
#include "chartdata/chartkinds.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

class ChartDataLinks;
struct ChartData;

class ArchiveWindow : public QWidget {
  Q_OBJECT
 public:
  ArchiveWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent = nullptr);

  // The first header by the chart family: "Имя" for '0' (persons and events), else
  // "Название" (horary 'H', search 'D', election 'I').
  void setFamily(ChartKind family);
  // What the pick is for, said above the list and in the caption; empty when the
  // pick opens the chart.
  void setPickPurpose(const QString& purpose);
  QString pickPurpose() const { return purpose_; }
  // Fills the list from DataBase.dat by kind ('P', 'H', 'F', 'E') or from P1 ('1').
  void fillList(char listKind);
  // Refills with the kind last given.
  void refill() { fillList(listKind_); }
  char listKind() const { return listKind_; }
  // Shows any file of archive lines for viewing only.
  void showExternalFile(const std::filesystem::path& file, const QString& caption);
  // Headers raised, the sort column marked; the list in file order.
  void setSortColumn(ArchiveSortColumn column);
  // A caller that knows the chart (a new instance's OPEN) starts the pick with it.
  void pickPreset(const std::string& archiveId);
  // How long a deletion or a move waits for another copy of the program holding the files.
  void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  QListWidget* list() const { return list_; }
  const Lines& entries() const { return entries_; }
  std::vector<ChosenChart> chosenCharts() const;

  // The buttons' work, callable from tests.
  void deleteChosen();
  void moveChosenToTop();
  void openChosen();
  void pick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void clickHeader(int column);
  void paintHeaders();
  void showEntries();
  void refreshButtons();
  void activate();
  void openNotes();
  void openInNewWindow();
  std::string lineOfId(const std::string& id) const;
  // A letter typed into the list: the typed beginning of a name grows by it and the first
  // chart so named is chosen, as a desktop list finds a line. False for keys that are not
  // letters of a name.
  bool findTypedName(const QKeyEvent& key);

  ChartDataLinks& links_;
  ChartData& chart_;  // the chart shown, the shell's: its number chooses a line, an opening sets it
  QPushButton* headers_[5] = {};
  QListWidget* list_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* purposeLabel_ = nullptr;  // what the pick is for, above the list
  QString purpose_;
  QPushButton *open_ = nullptr, *newWindow_ = nullptr, *delete_ = nullptr, *top_ = nullptr,
              *selection_ = nullptr, *notes_ = nullptr, *help_ = nullptr, *close_ = nullptr;

  char listKind_ = kListPersons;
  std::filesystem::path listFile_;
  bool external_ = false;
  ArchiveSortColumn sortColumn_ = ArchiveSortColumn::File;
  Lines fileLines_;
  Lines entries_;  // in the shown order
  std::string pickedId_;
  bool pickPreset_ = false;
  std::chrono::milliseconds lockWait_ = kSharedFileWait;
  std::string typedName_;    // the beginning of a name typed into the list, Windows-1251
  QElapsedTimer typedAt_;    // when its last letter came: a pause starts a new name
};

}  // namespace vm
