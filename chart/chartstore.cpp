#include "chart/chartstore.h"

namespace vm {

ChartStore& chartStore() {
  static ChartStore store;
  return store;
}

}  // namespace vm
