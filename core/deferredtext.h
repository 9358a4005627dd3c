#pragma once
// A text worked out the first time it is read. A computation leaves some texts for readers
// that seldom come (a document, a judgement); their maker holds copies of what it needs, so
// the text read is the one the computation would have made at once. Copies share the text
// once it is made; setting a text replaces it in this object alone.
#include <functional>
#include <memory>
#include <string>

namespace vm {

class DeferredText {
 public:
  DeferredText() = default;  // an empty text
  DeferredText(std::string text) : state_(std::make_shared<State>(State{{}, std::move(text), true})) {}
  // The text `make` returns, made when it is first read.
  static DeferredText later(std::function<std::string()> make) {
    DeferredText t;
    t.state_ = std::make_shared<State>(State{std::move(make), {}, false});
    return t;
  }

  const std::string& text() const {
    static const std::string kEmpty;
    if (!state_) return kEmpty;
    if (!state_->made) {
      state_->text = state_->make();
      state_->made = true;
      state_->make = nullptr;  // what it held is not needed any more
    }
    return state_->text;
  }
  operator const std::string&() const { return text(); }
  bool operator==(const std::string& other) const { return text() == other; }

 private:
  struct State {
    std::function<std::string()> make;
    std::string text;
    bool made = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace vm
