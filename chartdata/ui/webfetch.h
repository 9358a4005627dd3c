#pragma once
// Downloads for the web queries of the chart-data windows, through QtNetwork, without a
// nested event loop: the answer comes back on the window's own event loop, which keeps
// taking input meanwhile. Nothing is logged: a URL may carry an access key.
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace vm {

// False only when the platform knows the computer is off line; true when it cannot tell.
bool internetConnected();

// What one answer may take.
struct WebLimits {
  long long maxBytes = 1024 * 1024;  // an answer above this is cut off and refused
  int deadlineMs = 15000;            // the whole answer, however slowly its bytes come
};

// The body of a successful answer (HTTP status below 400) within the limits, or nothing.
using WebAnswer = std::function<void(std::optional<std::string> body)>;
// Starts a GET of the URL. `done` runs once, later, on the event loop of the calling
// thread; never when `owner` is destroyed first (the request ends with it).
void fetchUrl(QObject* owner, const std::string& url, const WebLimits& limits, WebAnswer done);

}  // namespace vm
