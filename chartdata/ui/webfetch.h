#pragma once
// Downloads for the web queries of the chart-data windows, through QtNetwork. Nothing is
// logged: a URL may carry an access key.
#include <optional>
#include <string>

namespace vm {

// False only when the platform knows the computer is off line; true when it cannot tell.
bool internetConnected();
// The body of a successful answer (HTTP status below 400) within the time limit; nothing
// on any failure. Runs a local event loop that takes no user input meanwhile.
std::optional<std::string> fetchUrl(const std::string& url, int timeoutMs = 15000);

}  // namespace vm
