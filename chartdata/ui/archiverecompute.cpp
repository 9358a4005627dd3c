/*
 * Recomputes the offsets in the archive under a wait cursor, tells the user when that fails, and
 * asks the mode for a redraw in either case.
 */
#include "chartdata/ui/archiverecompute.h"

#include "chartdata/archive.h"
#include "chartdata/ui/chartdatamode.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QApplication>

namespace vm {

bool RecomputeArchiveAfterChange(QWidget* parent, ChartDataMode& mode, PlaceMatching matching,
                                 const RecomputeProgress& progress) {
  // Without an archive file there is nothing to recompute, and that counts as success.
  bool ok = true;
  if (ProgramFolder::exists(kArchiveFileName)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecomputeStats stats;
    ok = RecomputeArchiveOffsets(matching, progress, &stats);
    // Restored first, so the message box does not open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
      Messages().inform(parent, QStringLiteral("Не удалось пересчитать время карт архива. ") +
                                    ToQString(stats.failure) + QStringLiteral("\nАрхив остался прежним."));
  }
  mode.requestRedraw();
  return ok;
}

}  // namespace vm
