/*
 * Passes picks and places along the receivers in order of subscription: handOver stops at the
 * first one that takes the item, while placesDelivered and facts go through them all.
 */
#include "app/chartpicks.h"

namespace vm {

void ChartPicks::handOver(const ArchivePick& pick) {
  for (ChartPickReceiver* r : receivers_)
    if (r->takePickedChart(pick)) return;
}

void ChartPicks::handOver(PlaceFor receiver, const ChosenPlace& place) {
  for (ChartPickReceiver* r : receivers_)
    if (r->takeChosenPlace(receiver, place)) return;
}

void ChartPicks::placesDelivered(CallerMode asker) {
  for (ChartPickReceiver* r : receivers_) r->placesDelivered(asker);
}

PickAskerFacts ChartPicks::facts() const {
  PickAskerFacts facts;
  // Receivers share one record, so each should touch only its own fields.
  for (const ChartPickReceiver* r : receivers_) r->tellFacts(facts);
  return facts;
}

}  // namespace vm
