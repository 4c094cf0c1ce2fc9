/*
 * Turns the CARTOONS_FRONTEND setting into a FrontendRun that is ready to start. MakeFrontend
 * picks a maker by name or by the build's default; the maker prepares its frontend and returns
 * either the run or the error that stopped it. The headless and web makers share InProcess, which
 * wraps a frontend for RunMachine, while the window has a run of its own around WindowPlay. The
 * main routine is handed along and not called here before Run. Makers exist in every build, and
 * one whose frontend is left out returns a Missing error.
 */
#include "entry/frontend_registry.h"

#include "base/environment.h"
#include "machine/frontend.h"
#include "machine/run_loop.h"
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

// The machine in this process over the frontend.
class InProcessRun final : public FrontendRun {
 public:
  // Keeps its own copy of the settings and owns the frontend, so the run does not depend on the
  // caller's settings object staying alive until Run.
  InProcessRun(const MachineSettings& machine, std::unique_ptr<Frontend> frontend,
               void (*main_routine)())
      : machine_(machine), frontend_(std::move(frontend)), main_routine_(main_routine) {}
  int Run() override { return RunMachine(machine_, *frontend_, main_routine_); }

 private:
  MachineSettings machine_;
  std::unique_ptr<Frontend> frontend_;
  void (*main_routine_)();
};

// Takes the frontend still wrapped in its Expected, so that callers can pass a maker's result
// straight in and a failure comes back unchanged as the run's error.
Expected<std::unique_ptr<FrontendRun>> InProcess(const MachineSettings& machine,
                                                 Expected<std::unique_ptr<Frontend>> frontend,
                                                 void (*main_routine)()) {
  if (!frontend) return frontend.error();
  return std::unique_ptr<FrontendRun>(
      std::make_unique<InProcessRun>(machine, std::move(*frontend), main_routine));
}

Expected<std::unique_ptr<FrontendRun>> MakeHeadless(const MachineSettings& machine,
                                                    void (*main_routine)()) {
#ifdef CARTOONS_HAVE_HEADLESS
  // Options are checked before the frontend is made, so bad ones end the start with nothing set
  // up.
  Expected<HeadlessOptions> options = ReadHeadlessOptions(machine.program);
  if (!options) return options.error();
  return InProcess(machine, MakeHeadlessFrontend(*options), main_routine);
#else
  (void)machine;
  (void)main_routine;
  return Missing("headless frontend not built");
#endif
}

#ifdef CARTOONS_HAVE_WINDOW
class WindowRun final : public FrontendRun {
 public:
  explicit WindowRun(std::unique_ptr<WindowPlay> play) : play_(std::move(play)) {}
  int Run() override { return play_->Play(); }

 private:
  std::unique_ptr<WindowPlay> play_;
};
#endif

Expected<std::unique_ptr<FrontendRun>> MakeWindow(const MachineSettings& machine,
                                                  void (*main_routine)()) {
#ifdef CARTOONS_HAVE_WINDOW
  Expected<WindowOptions> options = ReadWindowOptions(machine);
  if (!options) return options.error();
  // The window is opened here and not in Run, so that a failure is known while MakeFrontend can
  // still choose another frontend.
  Expected<std::unique_ptr<WindowPlay>> play = WindowPlay::Open(machine, *options, main_routine);
  if (!play) return play.error();
  return std::unique_ptr<FrontendRun>(std::make_unique<WindowRun>(std::move(*play)));
#else
  (void)machine;
  (void)main_routine;
  return Missing("window frontend not built");
#endif
}

Expected<std::unique_ptr<FrontendRun>> MakeWeb(const MachineSettings& machine,
                                               void (*main_routine)()) {
#ifdef CARTOONS_HAVE_WEB
  return InProcess(machine, MakeWebFrontend(machine), main_routine);
#else
  (void)machine;
  (void)main_routine;
  return Missing("web frontend not built");
#endif
}

}  // namespace

Expected<std::unique_ptr<FrontendRun>> MakeFrontend(const MachineSettings& machine,
                                                    void (*main_routine)()) {
  const std::string name = Env("CARTOONS_FRONTEND");
  // A frontend asked for by name is final: its error goes back to the caller, with no other one
  // tried.
  if (name == "headless") return MakeHeadless(machine, main_routine);
  if (name == "window") return MakeWindow(machine, main_routine);
  if (name == "web") return MakeWeb(machine, main_routine);
  // An empty name is not an error and goes on to the default below.
  if (!name.empty()) {
    return Invalid("CARTOONS_FRONTEND must be window, headless or web, not \"" + name + "\"");
  }
#ifdef CARTOONS_HAVE_WEB
  return MakeWeb(machine, main_routine);
#else
  Expected<std::unique_ptr<FrontendRun>> window = MakeWindow(machine, main_routine);
  // An error of kind kMissing leads to the headless frontend, whose own result, error included,
  // then replaces the window's. Any other window error is returned below, so that it is reported
  // and not hidden behind a run without a picture.
  if (!window && window.error().kind == Error::Kind::kMissing) {
    return MakeHeadless(machine, main_routine);
  }
  return window;
#endif
}

}  // namespace pc
