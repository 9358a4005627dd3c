#pragma once
// The one web fetch of the program: every download (the time-zone and place queries of the
// chart-data windows, the files of the time-parameter update) goes through it, with the
// same rules. A request through QtNetwork, without a nested event loop: the answer comes
// back on the event loop of the calling thread, which keeps taking input meanwhile. A
// redirect is followed only when it is no less safe (never from https to http); an answer
// is bounded in size, cut off while it arrives, and in time, as a whole however slowly
// its bytes come. Nothing is logged: a URL may carry an access key.
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QObject;

namespace vm {

// False only when the platform knows the computer is off line; true when it cannot tell.
bool InternetConnected();

// What one answer may take.
struct WebLimits {
  long long maxBytes = 1024 * 1024;  // an answer above this is cut off and refused
  int deadlineMs = 15000;            // the whole answer, however slowly its bytes come
  int stallMs = 0;                   // no byte for this long ends it too; 0: the deadline alone
};

// Why an answer gave no body.
enum class WebFailure {
  None,      // the body arrived whole within the limits
  Failed,    // no answer: a network error, a refused redirect or an HTTP error status (400 and above)
  TooLarge,  // the answer was longer than WebLimits::maxBytes
  TimedOut,  // the deadline (or the stall time) ran out first
};
struct WebResult {
  std::optional<std::string> body;  // the bytes as they came, when failure is None
  WebFailure failure = WebFailure::None;
};

// Starts a GET of the URL (UTF-8). `done` runs once, later, on the event loop of the
// calling thread; never when `owner` is destroyed first, or the returned request is
// deleted (which abandons it), before the answer.
QPointer<QObject> FetchUrlTellingWhy(QObject* owner, const std::string& url, const WebLimits& limits,
                                     std::function<void(WebResult)> done);

// The same for the callers that only need the body, or nothing.
using WebAnswer = std::function<void(std::optional<std::string> body)>;
void FetchUrl(QObject* owner, const std::string& url, const WebLimits& limits, WebAnswer done);

}  // namespace vm
