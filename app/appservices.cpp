#include "app/appservices.h"

namespace vm {

AppServices& SharedAppServices() {
  static SystemClock systemClock;
  static AppServices services = [] {
    AppServices s;
    s.clock = &systemClock;
    return s;
  }();
  return services;
}

}  // namespace vm
