#pragma once
// The horary question windows in the shell: the judgement options from HORSET, the chart
// recomputed for the exchange at mutual reception, the source texts and help through the
// document opener, and the lost-object question handed to the interpretation document.
#include "horary/ui/horaryquestionwindows.h"
#include "core/utf8text.h"

#include <memory>

namespace vm {

class InterpretationDocument;
class MainShell;

class HoraryQuestionWindowSet : private horary::HoraryQuestionShell {
 public:
  explicit HoraryQuestionWindowSet(MainShell& main);
  ~HoraryQuestionWindowSet() override;

  void runPreliminary();  // "Хорар" > "Интерпретация..."
  void showQuestion();    // "Поиск" > "Интерпретация..."
  void hideAll();
  horary::HoraryQuestionWindows& windows() { return *windows_; }
  // The judgement of the lost-object question last asked, into its document; the question
  // serves one document only.
  void writeLostObjectJudgement(InterpretationDocument& doc);

 private:
  // HoraryQuestionShell.
  horary::HoraryOptions options() override;
  ChartKind chartKind() const override;
  void recomputeChart(bool swapAtMutualReception) override;
  void openText(const std::string& relativePath) override;
  void openHelp(const Utf8Text& topic) override;
  void showMessage(const std::string& text) override;
  void requestLostObjectDocument(const horary::QuesitedChoice& choice) override;

  struct LostObjectRequest;
  MainShell& main_;
  horary::HoraryQuestionWindows* windows_ = nullptr;
  std::unique_ptr<LostObjectRequest> lostObject_;
};

}  // namespace vm
