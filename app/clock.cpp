#include "app/clock.h"

#include "chart/livechart.h"

#include <QDateTime>

namespace vm {

LocalMoment Clock::localNow() const { return LocalTimeAtActualPlace(universalNow()); }

UtcMoment SystemClock::universalNow() const {
  const QDateTime t = QDateTime::currentDateTimeUtc();
  const QDate d = t.date();
  const QTime c = t.time();
  return {d.day(), d.month(), d.year(), c.hour(), c.minute(), c.second()};
}

}  // namespace vm
