#include "entry/frontend_registry.h"

#include "base/environment.h"
#ifdef CARTOONS_HAVE_HEADLESS
#include "frontends/headless/headless_frontend.h"
#endif
#ifdef CARTOONS_HAVE_WINDOW
#include "frontends/window/window_frontend.h"
#endif
#ifdef CARTOONS_HAVE_WEB
#include "frontends/web/web_frontend.h"
#endif

namespace pc {
namespace {

Expected<std::unique_ptr<Frontend>> MakeHeadless(const std::string& program) {
#ifdef CARTOONS_HAVE_HEADLESS
  Expected<HeadlessOptions> options = ReadHeadlessOptions(program);
  if (!options) return options.error();
  return MakeHeadlessFrontend(*options);
#else
  (void)program;
  return Missing("headless frontend not built");
#endif
}

Expected<std::unique_ptr<Frontend>> MakeWindow(const MachineSettings& machine) {
#ifdef CARTOONS_HAVE_WINDOW
  Expected<WindowOptions> options = ReadWindowOptions(machine);
  if (!options) return options.error();
  return MakeWindowFrontend(machine.program, *options);
#else
  (void)machine;
  return Missing("window frontend not built");
#endif
}

Expected<std::unique_ptr<Frontend>> MakeWeb(const MachineSettings& machine) {
#ifdef CARTOONS_HAVE_WEB
  return MakeWebFrontend(machine);
#else
  (void)machine;
  return Missing("web frontend not built");
#endif
}

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeFrontend(const MachineSettings& machine) {
  const std::string name = Env("CARTOONS_FRONTEND");
  if (name == "headless") return MakeHeadless(machine.program);
  if (name == "window") return MakeWindow(machine);
  if (name == "web") return MakeWeb(machine);
  if (!name.empty()) {
    return Invalid("CARTOONS_FRONTEND must be window, headless or web, not \"" + name + "\"");
  }
#ifdef CARTOONS_HAVE_WEB
  return MakeWeb(machine);
#else
  Expected<std::unique_ptr<Frontend>> window = MakeWindow(machine);
  if (!window && window.error().kind == Error::Kind::kMissing) return MakeHeadless(machine.program);
  return window;
#endif
}

}  // namespace pc
