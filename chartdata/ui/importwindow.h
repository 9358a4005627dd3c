#pragma once
// "Импорт": the items of a Velmora.set folder to bring into the program folder; the archive
// replaces the local one or, with "дополнить", adds its new records.
#include "chartdata/settingsexchange.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

class QCheckBox;
class QPushButton;

namespace vm {

class ArchiveWindow;
class ChartDataLinks;

class ImportWindow : public QDialog {
  Q_OBJECT
 public:
  ImportWindow(ArchiveWindow& archive, ChartDataLinks& links, QWidget* parent = nullptr);
  ~ImportWindow() override;

  // Ticks and enables the items the folder holds; false (window not to be shown) when it
  // holds none. With atlasOnly only the atlas is ticked.
  bool prepare(const std::filesystem::path& importFolder, bool atlasOnly = false);

  QCheckBox* item(ExchangeItem i) const { return items_[static_cast<int>(i)]; }
  QCheckBox* merge() const { return merge_; }
  ExchangeItems chosenItems() const;
  // "Выбрать" / "Показать": the imported records in the archive window, shown modal above
  // this window so that it takes clicks; what is chosen there when it closes is kept for
  // "Применить" until the archive item or "дополнить" changes.
  void showImportList();
  // "Применить"; asks first, then imports.
  void apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshState();
  // The imported records chosen in the archive window over the merge list; nothing when
  // every record counts, or when the list cannot be read (`unread` then tells why).
  std::optional<Lines> chosenArchiveLines(ReadFailure& unread) const;
  // The list closed: its choice is kept and the archive window is an ordinary one again.
  void takeListChoice();

  ArchiveWindow& archive_;
  ChartDataLinks& links_;
  std::filesystem::path folder_;
  QCheckBox* items_[kExchangeItemCount] = {};
  QCheckBox* merge_ = nullptr;
  QPushButton* show_ = nullptr;
  QAction *all_ = nullptr, *none_ = nullptr;
  bool listShown_ = false;  // the archive window shows the merge list for this window
  // The entries chosen in the merge list when it closed; nothing while no list was shown.
  std::optional<std::set<std::string>> choice_;
};

}  // namespace vm
