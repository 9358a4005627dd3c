#pragma once
// The automatic search's progress window (one natal offset per tick, "Отмена" between two)
// and its results window with the five variants.
#include "rectify/offsetsearch.h"
#include "rectify/searchvariant.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QProgressBar;

namespace vm {

class SearchProgressWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SearchProgressWindow(QWidget* parent = nullptr);
  // Takes the search and steps it on a timer; onFinished runs when every offset was scored
  // (not after "Отмена").
  void run(const std::string& chartName, std::unique_ptr<OffsetSearch> search);
  std::function<void(const OffsetSearch& search)> onFinished;
  bool running() const { return timer_.isActive(); }
  void cancel();

 private:
  void tick();
  std::unique_ptr<OffsetSearch> search_;
  QTimer timer_;
  QProgressBar* progress_;
};

class SearchResultsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SearchResultsWindow(QWidget* parent = nullptr);
  void show(const std::array<RatedOffsets, 5>& ratings, int uncertainty, const CivilMoment& chart,
            const SearchPlace& place);
  const RatedOffsets& chosen() const;
  const SearchVariantTexts& chosenTexts() const { return texts_; }
  int chosenIndex() const { return chosen_; }
  void choose(int index);

  std::function<void()> onHighlight, onShow, onApply, onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<RatedOffsets, 5> ratings_{};
  CivilMoment chart_;
  SearchPlace place_;
  SearchVariantTexts texts_;
  int chosen_ = 0;
  QButtonGroup* variants_;
  std::array<QLabel*, 6> values_{};
  QLabel* heading_;
  QLabel* heading2_;
  QLabel* range_;
};

}  // namespace vm
