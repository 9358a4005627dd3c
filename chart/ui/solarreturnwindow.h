#pragma once
// The solar-return year window: a small dialog that starts a solar return (or the
// СТЭ-conjunction) of the current chart for a chosen year. It reads the chart's record from
// the archive, finds the moment of the return and hands it to the place chooser, which asks
// where the chart's owner is at that moment and then shows the return.
#include "chartdata/chartdataopenings.h"
#include "chartdata/ui/chartdatalinks.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QTimer;

namespace vm {

// What the dialog asks of the shell.
class SolarReturnShell {
 public:
  virtual ~SolarReturnShell() = default;
  // Where the dialog hands the return: the place chooser.
  virtual void showPlaceChooser(const PlaceChooserOpening& opening) = 0;
  // The kind of return asked for (true: the СТЭ-conjunction), kept for the chart it makes.
  virtual void steConjunctionChosen(bool ste) = 0;
  // The return found, kept for the place chooser, which makes it the current chart's moment.
  virtual void keepReturn(const KeptReturn& kept) = 0;
  // A message over the dialog.
  virtual void inform(QWidget* window, const Utf8Text& text) = 0;
  // The moment of the chart shown (universal time): its birthday is the span's when the
  // archive holds no line with the dialog's id.
  virtual CivilDateTime shownChartMoment() const = 0;
};

class SolarReturnYearWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SolarReturnYearWindow(SolarReturnShell& shell, QWidget* parent = nullptr);

  // Prepares the dialog for the archive chart with this id: caption (empty for none), the
  // preselected year (0: none) and the year text an empty box takes back on leaving it.
  // The current chart takes the id only when the place chooser makes the return.
  void prepare(const QString& caption, int year, const std::string& archiveId);
  // "Применить": false when nothing was handed on (a message was shown).
  bool apply();
  QComboBox* yearBox() const { return year_; }
  QString spanText() const;
  void setSteConjunction(bool ste);

 private:
  void refreshSpan();
  void leaveYearBox();

  SolarReturnShell& shell_;
  QButtonGroup* kind_ = nullptr;
  QComboBox* year_ = nullptr;
  QLabel* span_ = nullptr;
  QTimer* spanTimer_ = nullptr;
  QString keptYearText_;
  std::string archiveId_;
  int radixDay_ = 1, radixMonth_ = 1;  // the birthday the span shows
};

}  // namespace vm
