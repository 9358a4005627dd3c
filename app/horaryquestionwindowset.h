#pragma once
// The horary question windows in the shell: the judgement options from HORSET, the chart
// recomputed for the exchange at mutual reception, the source texts and help through the
// document opener, and the lost-object question handed to the interpretation document.
#include <memory>

namespace vm {

class MainWindow;
namespace horary {
class HoraryQuestionWindows;
}

class HoraryQuestionWindowSet {
 public:
  explicit HoraryQuestionWindowSet(MainWindow& main);
  ~HoraryQuestionWindowSet();

  void runPreliminary();  // "Хорар" > "Интерпретация..."
  void showQuestion();    // "Поиск" > "Интерпретация..."
  void hideAll();
  horary::HoraryQuestionWindows& windows() { return *windows_; }

 private:
  struct LostObjectRequest;
  MainWindow& main_;
  horary::HoraryQuestionWindows* windows_ = nullptr;
  std::unique_ptr<LostObjectRequest> lostObject_;
};

}  // namespace vm
