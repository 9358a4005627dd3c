#pragma once
// The calls a recording fake took, in order: each as its method's name with its plain
// arguments, "showArchive(P)". Values handed over as structures are kept by the fake
// itself, beside the call.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vm::testsupport {

class CallRecorder {
 public:
  // Every call so far, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  // How often the method of that name was called, whatever its arguments.
  int count(std::string_view method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
      return std::string_view(c).substr(0, c.find('(')) == method;
    }));
  }
  bool called(std::string_view method) const { return count(method) > 0; }
  void clearCalls() { calls_.clear(); }

 protected:
  template <typename... Args>
  void record(const char* method, const Args&... args) const {
    std::ostringstream out;
    out << method;
    if constexpr (sizeof...(Args) > 0) {
      out << '(';
      const char* separator = "";
      ((out << separator << args, separator = ","), ...);
      out << ')';
    }
    calls_.push_back(out.str());
  }

 private:
  mutable std::vector<std::string> calls_;
};

}  // namespace vm::testsupport
