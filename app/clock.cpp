#include "app/clock.h"

#include <QDateTime>

namespace vm {

LocalMoment SystemClock::now() const {
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  const QTime c = t.time();
  return {d.day(), d.month(), d.year(), c.hour(), c.minute(), c.second()};
}

}  // namespace vm
