#pragma once
// Start-up of the application: the title, the defaults of the shared state set before any
// window exists, the chart a new instance was started for, and the check of the
// ephemeris files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "chart/clock.h"
#include "core/utf8text.h"

class QWidget;

namespace vm {

inline constexpr const char* kVersionText = "8.3";
QString ApplicationTitle();  // "Velmora 8.3"

// The defaults of the mode state and the drawing state, the chart position from ZZ and the
// start time (hhmmss), the local time at the live chart's place by the services' clock,
// and the question a lock of a copy on another computer asks (ui/lockquestion.h).
// ProgramFolder is set before.
void InitializeMainUnit();

// The id of the chart a new instance opens: the first line of OPEN when it is exactly four
// characters long, after which OPEN is rewritten to "0".
std::optional<std::string> TakeChartIdToOpen(const std::filesystem::path& folder);

// The message naming the asteroid files the ephemeris library cannot find, and where it
// looks for them; empty when none is missing.
QString MissingAsteroidFilesMessage(const std::vector<std::string>& missing,
                                    const std::vector<std::string>& folders);
// Shows that message when files are missing.
void WarnOfMissingAsteroidFiles(QWidget* parent);

// The message naming the atlas, archive and time-region folder when one is missing or
// cannot be read, then the notices of the start given; empty when there is nothing.
QString DataStoreProblemsMessage(const std::vector<Utf8Text>& notices = {});
// Shows that message when there is one.
void WarnOfDataStoreProblems(QWidget* parent, const std::vector<Utf8Text>& notices = {});

}  // namespace vm
