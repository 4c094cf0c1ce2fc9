/*
 * Chooses a frontend by name and hands the settings to its maker; the CARTOONS_HAVE_WINDOW macro
 * decides at build time whether the window one can be made.
 */
#include "frontends/registry.h"

#include "frontends/headless/headless_frontend.h"
#include "frontends/window/window_frontend.h"

namespace pc {

std::unique_ptr<Frontend> MakeFrontend(const Settings& settings, std::string& error) {
  // Only the default depends on a display: a window asked for by name skips that check here.
  const std::string name =
      settings.frontend.empty() ? (WindowAvailable() ? "window" : "headless") : settings.frontend;
  if (name == "headless") return MakeHeadlessFrontend(settings, error);
  if (name == "window") {
#ifdef CARTOONS_HAVE_WINDOW
    return MakeWindowFrontend(settings, error);
#else
    error = "window frontend not built";
    return nullptr;
#endif
  }
  error = "unknown frontend \"" + name + "\" (expected window or headless)";
  return nullptr;
}

bool WindowAvailable() {
#ifdef CARTOONS_HAVE_WINDOW
  return WindowDisplayPresent();
#else
  return false;
#endif
}

}  // namespace pc
