#include "app/appservices.h"

namespace vm {

AppServices& appServices() {
  static SystemClock systemClock;
  static AppServices services = [] {
    AppServices s;
    s.clock = &systemClock;
    return s;
  }();
  return services;
}

}  // namespace vm
