/*
 * Turns a capital letter, Russian in Windows-1251 or Latin, into the sex; others give None.
 */
#include "core/chartsex.h"

namespace vm {

ChartSex ChartSexOfLetter(char kindLetter) {
  switch (kindLetter) {
    case '\xC6':  // 'Ж'
    case 'F': return ChartSex::Female;
    case '\xCC':  // 'М'
    case 'M': return ChartSex::Male;
    default: return ChartSex::None;
  }
}

}  // namespace vm
