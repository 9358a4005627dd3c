#pragma once
// "Экспорт": the items to copy into a new Velmora.set folder of the user's choice.
#include "chartdata/settingsexchange.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;

namespace vm {

class ChartDataLinks;

class ExportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ExportWindow(ChartDataLinks& links, QWidget* parent = nullptr);

  // The folder dialog; tests answer it.
  std::function<QString()> chooseFolder;

  QCheckBox* item(ExchangeItem i) const { return items_[static_cast<int>(i)]; }
  ExchangeItems chosenItems() const;
  void setAll(bool ticked);
  // "Применить".
  void apply();

 private:
  QCheckBox* items_[kExchangeItemCount] = {};
};

}  // namespace vm
