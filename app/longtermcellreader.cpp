/*
 * Answers a click on a long-term table cell in one of four ways: a message, the month forecast, an
 * emptied reader or a text in the reader. The checks run in that order and each returns, so the
 * reader is touched only once the archive and the reading have raised no problem.
 */
#include "app/longtermcellreader.h"

#include "app/programstate.h"
#include "app/speechwindowset.h"
#include "app/toolcommands.h"
#include "ui/messages.h"
#include "chartdata/archiveread.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "forecast/daily/longtermcellreading.h"
#include "interp/ui/speechreaderwindow.h"

#include <QStringList>

namespace vm {

void ShowLongTermCellReading(QWidget* table, SpeechReaderWindow& reader, const LongTermSheetCell& cell,
                             const std::function<void(int month, int year)>& openMonth) {
  const LinesRead archive = ReadArchiveTellingWhy();
  // Empty space ('0') and kind 'M' go on without the archive; for other kinds its failure is told
  // and ends the call.
  if (!archive && cell.kind != '0' && cell.kind != 'M') {
    Messages().inform(table, ToQString(ArchiveReadFailureText(archive.failure)));
    return;
  }
  const LongTermCellReading r = ReadLongTermCell(cell, SharedLongTermForecastState(), SharedDailyForecastState(), archive.lines,
                                                 InterpretationTexts(ProgramFolder::root()));
  if (r.monthForecast) {
    // The line is the month's head "MM.YYYY".
    const std::string& line = cell.line;
    // "03.2025" splits at index 2 into month 3 and year 2025. Without a dot both become 0, which
    // fails the range test below and ends in the message.
    const size_t dot = line.find('.');
    const int month = dot == std::string::npos ? 0 : static_cast<int>(ToLong(Trim(line.substr(0, dot))));
    const int year = dot == std::string::npos ? 0 : static_cast<int>(ToLong(Trim(line.substr(dot + 1))));
    if (month >= 1 && month <= 12 && year >= 1 && year <= 3000) openMonth(month, year);
    else Messages().inform(table, WindowNotAvailableText("Прогноз на месяц").toQString());
    return;
  }
  if (!r.problem.empty()) {
    Messages().inform(table, ToQString(r.problem));
    return;
  }
  if (cell.kind == '0') {
    // Empty space leaves nothing to read: the window keeps no text of another cell.
    if (reader.isVisible()) reader.showText(QString(), std::string());
    return;
  }
  QStringList text;
  for (const std::string& l : r.lines) text << ToQString(l);
  ShowInReader(reader, text.join(QLatin1Char('\n')), r.readerTextFile);
}

}  // namespace vm
