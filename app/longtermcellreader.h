#pragma once
// A right click on the long-term table in the shell: the cell's interpretation in the
// click-to-read window, a month line's month forecast.
#include "forecast/longterm/longtermsheet.h"

class QWidget;

namespace vm {

class SpeechReaderWindow;

void ShowLongTermCellReading(QWidget* table, SpeechReaderWindow& reader, const LongTermSheetCell& cell);

}  // namespace vm
