// Picks and builds the frontend named by the settings.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"
#include "machine/settings.h"

namespace pc {

// Returns nullptr and says why in `error` when the frontend cannot start.
std::unique_ptr<Frontend> MakeFrontend(const Settings& settings, std::string& error);

// Whether a window can be opened here (a display, and window support built).
bool WindowAvailable();

}  // namespace pc
