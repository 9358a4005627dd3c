#include "app/startup.h"

namespace vm {

QString applicationTitle() { return QStringLiteral("Velmora ") + QLatin1String(kVersionText); }

}  // namespace vm
