#pragma once
// The place chooser opened for the owner's place at a return (daily and month forecasts):
// the texts in Windows-1251, and the line to start at replaced by the last atlas line with
// the same coordinates, so that the chooser shows the place's name.
#include "chartdata/chartdataopenings.h"

#include <optional>
#include <string>

namespace vm {

PlaceChooserOpening OwnerPlaceOpening(const std::string& caption, const std::string& question,
                                      const std::optional<std::string>& line);

}  // namespace vm
