#pragma once
// A right click on the long-term table in the shell: the cell's interpretation in the
// click-to-read window, a month line's month forecast.
#include "forecast/longterm/longtermsheet.h"

#include <functional>

class QWidget;

namespace vm {

class SpeechReaderWindow;

// openMonth (month, year) opens the month forecast of a month line ("MM.YYYY").
void ShowLongTermCellReading(QWidget* table, SpeechReaderWindow& reader, const LongTermSheetCell& cell,
                             const std::function<void(int month, int year)>& openMonth);

}  // namespace vm
