#include "app/aspectfiltercommands.h"

#include "app/redraw.h"

namespace vm {

namespace {

bool& familyTick(AspectFilterTicks& t, AspectFamilyItem family) {
  return t.*kAspectFamilyMarks[static_cast<int>(family)].tick;
}

void clearFamilyTicks(AspectFilterTicks& t) {
  for (const AspectFamilyMark& m : kAspectFamilyMarks) t.*m.tick = false;
}

void redraw(CommandContext& ctx) { RecomputeAndRedraw(ctx.state, ctx.services); }

}  // namespace

char AspectFamilyOf(const AspectFilterTicks& t) {
  char letter = 'L';
  for (const AspectFamilyMark& m : kAspectFamilyMarks)
    if (t.*m.tick) letter = m.letter;
  return letter;
}

void ToggleAspectFamily(CommandContext& ctx, AspectFamilyItem family) {
  AspectFilterTicks& t = ctx.state.chart.aspectFilters;
  const bool wasTicked = familyTick(t, family);
  clearFamilyTicks(t);
  if (!wasTicked) familyTick(t, family) = true;
  ctx.state.chart.aspectFamily = AspectFamilyOf(t);
  redraw(ctx);
}

void ClearAspectFamilies(CommandContext& ctx) {
  clearFamilyTicks(ctx.state.chart.aspectFilters);
  ctx.state.chart.aspectFamily = 'L';
  redraw(ctx);
}

void ToggleExact(CommandContext& ctx) {
  ctx.state.chart.aspectFilters.exact = !ctx.state.chart.aspectFilters.exact;
  redraw(ctx);
}

void TogglePartile(CommandContext& ctx) {
  ctx.state.chart.aspectFilters.partile = !ctx.state.chart.aspectFilters.partile;
  redraw(ctx);
}

void ClearExactness(CommandContext& ctx) {
  ctx.state.chart.aspectFilters.exact = ctx.state.chart.aspectFilters.partile = false;
  redraw(ctx);
}

void ToggleApplying(CommandContext& ctx) {
  AspectFilterTicks& t = ctx.state.chart.aspectFilters;
  t.applying = !t.applying;
  if (t.applying) t.separating = false;
  redraw(ctx);
}

void ToggleSeparating(CommandContext& ctx) {
  AspectFilterTicks& t = ctx.state.chart.aspectFilters;
  t.separating = !t.separating;
  if (t.separating) t.applying = false;
  redraw(ctx);
}

void ClearMotionFilters(CommandContext& ctx) {
  ctx.state.chart.aspectFilters.applying = ctx.state.chart.aspectFilters.separating = false;
  redraw(ctx);
}

void ClearAllAspectFilters(ModeState& state) {
  state.chart.aspectFilters = AspectFilterTicks{};
  state.chart.aspectFamily = 'L';
}

}  // namespace vm
