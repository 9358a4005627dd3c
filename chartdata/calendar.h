#pragma once
// The calendar moved to core/calendar.h; this name stays for the period editor until it
// includes that header itself.
#include "core/calendar.h"
