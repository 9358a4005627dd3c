#pragma once
// The automatic search's progress window (one natal offset a step, at the pace of the shared
// long-run helper, "Отмена" between two) and its results window with the five variants.
#include "ui/pacedsteps.h"
#include "rectify/offsetsearch.h"
#include "rectify/searchvariant.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vm {

class SearchProgressWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SearchProgressWindow(QWidget* parent = nullptr);
  // Takes the search and steps it offset after offset; finished runs when every offset
  // was scored (not after "Отмена").
  void run(const std::string& chartName, std::unique_ptr<OffsetSearch> search,
           std::function<void(const OffsetSearch& search)> finished);
  bool running() const { return steps_->active(); }
  void cancel();

 private:
  StepOutcome step();
  std::unique_ptr<OffsetSearch> search_;
  std::function<void(const OffsetSearch& search)> finished_;
  PacedSteps* steps_;
  QProgressBar* progress_;
  std::unique_ptr<PacedProgress> progressShown_;
};

// What the buttons of the search results ask of the rectification.
class SearchResultsCommands {
 public:
  virtual ~SearchResultsCommands() = default;
  virtual void highlight() = 0;       // "Выделить": the tables coloured by the chosen variant
  virtual void showCorrected() = 0;   // "Показать": the variant's chart, the archive as it is
  virtual void applyCorrected() = 0;  // "Применить": the variant's time into the archive
  virtual void closed() = 0;          // "Закрыть" or the window closed
  // Every tick of the window's timer, with whether it is visible (the companions follow it).
  virtual void ticked(bool visible) = 0;
};

class SearchResultsWindow : public QDialog {
  Q_OBJECT
 public:
  SearchResultsWindow(SearchResultsCommands& commands, QWidget* parent = nullptr);
  // The variants of a search, and the better pair it found beyond the range, if any.
  void show(const std::array<RatedOffsets, 5>& ratings, const std::optional<RatedOffsets>& betterOutside,
            int uncertainty, const CivilMoment& chart, const SearchPlace& place);
  // The variant chosen in the list; the commands act on it.
  const RatedOffsets& chosen() const;
  const SearchVariantTexts& chosenTexts() const { return texts_; }
  int chosenIndex() const { return chosen_; }
  void choose(int index);
  // The variant the value labels show (kNoVariantShown right after a search).
  int shownIndex() const { return shown_; }
  static constexpr int kNoVariantShown = 99;
  // One tick of the window's 100 ms timer: the hints, the headings, and a change of variant
  // shown in two steps (the value labels cleared first, the new values on the next tick).
  void tick();
  // Natal offset, solar offset, time, place, Sun coordinate and the glyph of its sign.
  QLabel* valueLabel(int i) const { return values_.at(static_cast<size_t>(i)); }
  QPushButton* showButton() const { return showChart_; }
  QPushButton* applyButton() const { return apply_; }
  QLabel* heading() const { return heading_; }
  // Red words under the variants when the shown one lies on the edge of the searched range.
  QLabel* edgeWarning() const { return edge_; }
  // Red words when a better pair lies beyond the searched range, saying where.
  QLabel* outsideWarning() const { return outside_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SearchResultsCommands& commands_;
  std::array<RatedOffsets, 5> ratings_{};
  CivilMoment chart_;
  SearchPlace place_;
  SearchVariantTexts texts_;
  int chosen_ = 0;
  int shown_ = kNoVariantShown;
  bool labelsCleared_ = false;  // the first tick of a change of variant has passed
  QTimer timer_;
  QButtonGroup* variants_;
  QPushButton* showChart_;
  QPushButton* apply_;
  std::array<QLabel*, 6> values_{};
  QLabel* heading_;
  QLabel* heading2_;
  QLabel* range_;
  QLabel* edge_;
  QLabel* outside_;
  int uncertainty_ = 0;
};

}  // namespace vm
