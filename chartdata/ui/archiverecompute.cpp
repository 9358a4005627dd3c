#include "chartdata/ui/archiverecompute.h"

#include "app/modestate.h"
#include "chartdata/ui/messages.h"
#include "core/programfolder.h"

#include <QApplication>

namespace vm {

bool recomputeArchiveAfterChange(QWidget* parent, PlaceMatching matching,
                                 const RecomputeProgress& progress) {
  bool ok = true;
  if (ProgramFolder::exists("DataBase.dat")) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ok = RecomputeArchiveOffsets(matching, progress);
    QApplication::restoreOverrideCursor();
    if (!ok)
      messages().inform(parent, QStringLiteral("Не удалось пересчитать время карт архива: файл "
                                               "DataBase.dat не прочитан или не записан.\n"
                                               "Архив остался прежним."));
  }
  modeState().requests.redrawRequest = RedrawRequest::Requested;
  return ok;
}

}  // namespace vm
