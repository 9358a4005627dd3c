#pragma once
// "Динамика времени": the small stay-on-top window beside the wheel that moves a moment
// through time, a step at a time or continuously, and has the main window recompute and
// redraw the chart after every step. Three modes: a moving chart (transits, progressions,
// directions, profections: the steps move MovingMoment and the chart stays as it is), the
// plain time dynamics of a natal or event chart and the election analysis (the steps move
// the chart's own date and time, and "Сохранить" writes them into the archive).
#include "core/utf8text.h"
#include "chart/chartcontext.h"
#include "wheel/wheelgeometry.h"
#include "forecast/longterm/movingchart.h"
#include "horary/horarysettingsfiles.h"
#include "horary/judgementstate.h"
#include "interp/documentchart.h"

#include <QWidget>

#include <set>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextEdit;
class QTimer;

namespace vm {

// What the window reads of the main window's mode.
struct TimeDynamicsView {
  ChartKind chartKind = ChartKind::None;                    // the chart shown
  SecondChartKind secondChartKind = SecondChartKind::None;  // the moving chart shown with it
  HouseSystem houseSystemInUse = HouseSystem::NoHouses;
};

// What the window asks of the main window.
class TimeDynamicsShell {
 public:
  virtual ~TimeDynamicsShell() = default;
  virtual TimeDynamicsView view() const = 0;
  // The chart as an interpretation document reads it (the radix analysis).
  virtual DocumentChart documentChart() const = 0;
  // The present moment: local at the user's place, and universal.
  virtual CivilDateTime localNow() const = 0;
  virtual CivilDateTime universalNow() const = 0;
  // The time region of the user's place (line 7 of Actual, as the shell's settings values
  // hold it); "" without one.
  virtual std::string actualRegion() const = 0;
  // The moving chart shown with the chart (None: none) and its moving point.
  virtual void setSecondChart(SecondChartKind kind) = 0;
  virtual void setMovingPointCode(int code) = 0;
  // The moved chart is not written into the archive by the computation.
  virtual void keepArchiveUnwritten() = 0;
  // The chart kind the next computation takes ('0' natal, 'I' election).
  virtual void askChartKind(ChartKind kind) = 0;
  // The chart computed and drawn again with the time step: a return chart prepared again
  // when keepReturn and a return is shown, else the radix shown.
  virtual void redrawMoved(bool keepReturn) = 0;
  // Only the redraw with the time step asked for.
  virtual void askRedraw() = 0;
  // The same, drawn on the screen (not into a picture file or onto the printer).
  virtual void askScreenRedraw() = 0;
  // On closing: a chart not in the archive shown again as it is, one in the archive read
  // from it again; then drawn.
  virtual void restoreChart(bool fromArchive) = 0;
  // "Таблица аспектов" of the menu "Изображение".
  virtual bool aspectTableTicked() const = 0;
  virtual void setAspectTableTicked(bool ticked) = 0;
  virtual bool chartAnalysisTicked() const = 0;  // "Анализ гороскопа"
  // The return and combination switches over the chart picture.
  virtual void hideChartSwitches() = 0;
  virtual void showMessage(const Utf8Text& text) = 0;  // an information box
  // Where the wheel stands in the main window: the window opens beside it.
  virtual WheelGeometry wheelGeometry() const = 0;
  // The rule-file faults already said this session, shared with the interpretation
  // documents, so an unreadable line is said once.
  virtual std::set<std::string>& reportedRuleFaults() = 0;
  // The redraw a step asked for, done at once (the chart computed and drawn, the picture
  // taken): continuous motion runs at the speed chosen, not at the dispatcher's pace.
  virtual void drawStep() = 0;
  // "Ввести время" / "Ввести дату": the forecast date dialog; false when it did not open.
  virtual bool enterMovingMoment() = 0;
  // The horary judgement's options (HORSET) the election analysis runs with, as the shell
  // holds them, with a problem of the file still to be told.
  virtual horary::HorarySettingsReading horarySettings() = 0;
};

enum class TimeDynamicsMode {
  MovingChart,  // SecondChartKind 'T', 'P', 'G', 'S' or 'F'
  Plain,        // a natal or event chart moves
  Election,     // an election chart moves, with its rule text
};

class TimeDynamicsWindow : public QWidget {
  Q_OBJECT
 public:
  // `chart` is the chart shown, whose moment the plain and election modes move and whose
  // election rules the analysis pane runs; `moving` is the moving chart's moment.
  TimeDynamicsWindow(TimeDynamicsShell& shell, const ChartContext& chart, MovingChartState& moving,
                     QWidget* parent = nullptr);

  // The five commands of "Прогноз" and the point selectors (the window may be open).
  void startMovingChart(MovingChartMode mode);
  // "Динамика времени..." of "Радикс".
  void openPlain();
  // "Брак...", "Бизнес...", "Недвижимость..." of "Элекция" > "Анализ" (kind 1..3).
  void openElectionAnalysis(int electionKind);
  // "Закрыть", "Отменить" of "Прогноз", the close box: the chart display is restored and a
  // natal, event or election chart is read again from the archive (unsaved steps dropped).
  void closeDynamics();

  // One step back (-1) or forward (+1); false when the step left the years 1..3000 (the
  // window is then closed and the message shown).
  bool step(int sign);
  // "Исходные": the present moment (moving chart) or the moment the window opened with.
  void restoreStart();
  // "Сохранить": the moved moment into the archive (plain and election modes).
  void saveMovedChart();
  // The dispatcher has drawn the picture of the last step: the next step may run.
  void takePicture();

  TimeDynamicsMode mode() const;
  bool stepBusy() const { return stepBusy_; }
  int animationDirection() const { return animationDirection_; }  // 0 stop, 1 back, 2 forward
  int animationInterval() const;
  TimeStep timeStep() const;
  void setTimeStep(const TimeStep& step);
  const CivilDateTime& startMoment() const { return start_; }  // TimeDynamicsStart
  void setSpeed(int speed);
  // Continuous motion: 1 backward, 2 forward, 0 stop.
  void setAnimation(int direction);
  // The selected item of a point selector.
  int selectorItem(PointSelector selector) const;
  void setSelectorItem(PointSelector selector, int item);  // as a click on the item does
  QPushButton* actionButton() const { return action_; }    // "Сохранить" / "Ввести дату"
  QTextEdit* analysisPane() const { return analysis_; }
  // The periodic refresh of the window (10 ms): the animation interval, the cosmogram rule
  // of the direction selector, the analysis pane, the hint of the action button.
  void refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void configure(const char* captionUtf8, int height, bool saveButton);
  void showSelector(PointSelector selector, bool visible);
  void placeBesideWheel();
  void prepareChart();
  void onAnimationTick();
  void onSelectorClicked(PointSelector selector);
  void openChartDynamics(bool election);
  // The analysis pane after a computation: the election rules of an election chart, the
  // radix rules of a natal chart while "Анализ гороскопа" is ticked.
  void fillAnalysis();

  TimeDynamicsShell& shell_;
  ChartContext chart_;
  MovingChartState& moving_;
  CivilDateTime start_{0, 0, 0, 0, 0, 0};
  int startOffset_ = 0;  // the chart's offset when the window opened
  bool stepBusy_ = false;
  horary::ElectionKind electionKind_ = horary::ElectionKind::None;  // the topic of "Элекция" > "Анализ"
  int animationDirection_ = 0;
  bool aspectTableTickSaved_ = false;
  bool closing_ = false;

  QSpinBox* years_ = nullptr;
  QSpinBox* days_ = nullptr;
  QSpinBox* hours_ = nullptr;
  QSpinBox* minutes_ = nullptr;
  QSlider* speed_ = nullptr;
  QPushButton* action_ = nullptr;
  QGroupBox* transitBox_ = nullptr;
  QGroupBox* progressedBox_ = nullptr;
  QGroupBox* directionBox_ = nullptr;
  QButtonGroup* transitGroup_ = nullptr;
  QButtonGroup* progressedGroup_ = nullptr;
  QButtonGroup* directionGroup_ = nullptr;
  QTextEdit* analysis_ = nullptr;
  QTimer* refreshTimer_ = nullptr;    // 10 ms, always running
  QTimer* animationTimer_ = nullptr;  // continuous motion
};

}  // namespace vm
