#pragma once
// Writing a chart whose date and time were moved in the time-dynamics window back into the
// archive: the first 45 columns of its line (name, event marker, universal date and time)
// are replaced, and for a chart kept in local time its offset (the place's at the new
// moment); every other byte of the archive stays as it was. An election chart not
// yet in the archive (id "0000") first gets the smallest free id and a full line of its
// own at the top. DataBase.dat is replaced through a temporary file in one rewrite.
#include "chartdata/currentchart.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"

#include <string>

namespace vm {

enum class MovedChartSave {
  Saved,         // the archive holds the moved moment
  NewLineSaved,  // an election chart went into the archive under a new id
  NotInArchive,  // no line carries the chart's id: nothing was written
  ArchiveFull,   // every id 0001..9999 is taken: nothing was written
  FileError,     // DataBase.dat could not be read or written: it is as it was
  Busy,          // another copy of the program held DataBase.dat beyond the wait: as it was
  Changed,       // the line of the chart's id no longer holds the chart read: nothing was written
};

// Columns 1-45 of a chart's line: the name padded (or cut) to 24 characters, the event
// marker for kind 'E', the date DD.MM.YYYY and the time hh:mm:ss with a blank after each.
std::string MovedChartColumns(const ChartData& chart);

// The rewrite on lines already read; `chart` takes a new id when it had none, and its
// readLine becomes the line written. A chart read from the archive under its id is written
// only over the line it was read from, byte for byte.
MovedChartSave SaveMovedChart(Lines& archive, ChartData& chart);
// The same on DataBase.dat, under its lock against another copy of the program.
MovedChartSave SaveMovedChartToArchive(ChartData& chart, std::chrono::milliseconds lockWait = kSharedFileWait);

}  // namespace vm
