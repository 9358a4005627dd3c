#pragma once
// The two view switches over the chart picture: a return alone, its radix alone or both
// on one wheel ("радикс", "соляр"/"лунар", "совмещение"), and the two charts of a
// combination one at a time or together ("гороскоп 1", "гороскоп 2", "совмещение").
#include "app/commandcontext.h"

#include <optional>

namespace vm {

enum class ReturnViewItem {
  Radix,     // "радикс": the radix alone
  Return,    // "соляр" or "лунар": the return alone
  Together,  // "совмещение": the return outside, the radix inside
};

enum class CombinationViewItem {
  First,     // "гороскоп 1": the first chart of the pair alone
  Second,    // "гороскоп 2": the second chart alone
  Together,  // "совмещение": both on one wheel
};

// A click on an item of the return switch. The return itself is computed again through
// the place chooser's "Применить" with the place it holds.
void ChooseReturnView(CommandContext& ctx, ReturnViewItem item);
// A click on an item of the combination switch.
void ChooseCombinationView(CommandContext& ctx, CombinationViewItem item);

// The item the return switch shows for the chart on screen; nothing for the kinds that
// leave the selection as it is.
std::optional<ReturnViewItem> ReturnViewItemOf(const ModeState& state);

}  // namespace vm
