/*
 * Runs a test's closure as a machine's main routine, with one FakeRun as both script and record:
 * the frontend takes keys and the cut-off time from it and writes events, retrace counts and the
 * end state back. The closure is reached through a file-level pointer, so runs must not nest or
 * overlap.
 */
#include "machine_harness.h"

#include "clock/profile.h"
#include "machine/run_loop.h"

namespace pc::testing {

namespace {

class FakeFrontend : public Frontend {
 public:
  explicit FakeFrontend(FakeRun& run) : run_(run) {}

  void OnEvent(Micros t, const MachineEvent& event) override { run_.events.emplace_back(t, event); }
  void OnRetrace(Micros, const Screen&, bool changed) override {
    ++run_.retraces;
    if (changed) ++run_.changed_retraces;
  }
  void PollKeys(Micros now, KeySink& keys) override {
    // The index only moves forward, so keys must be in time order. With keys at 100 and 300, a
    // poll at 200 presses the first, and NextKeyDue then gives 300.
    while (next_ < run_.keys.size() && run_.keys[next_].first <= now) {
      keys.Press(run_.keys[next_++].second);
    }
  }
  Micros NextKeyDue(Micros) override {
    return next_ < run_.keys.size() ? run_.keys[next_].first : kNever;
  }
  Micros Deadline() const override { return run_.until; }
  bool QuitRequested() const override { return false; }
  RunMemory* Memory() override { return nullptr; }
  void OnEnd(Micros t, int code, const Screen& screen) override {
    run_.exit_code = code;
    run_.end_time = t;
    screen.Render(t, run_.final_screen);
  }

 private:
  FakeRun& run_;
  std::size_t next_ = 0;
};

const std::function<void()>* current_body = nullptr;

void RunBody() {
  (*current_body)();
}

}  // namespace

void RunOnMachine(FakeRun& run, const std::function<void()>& body) {
  MachineSettings settings;
  settings.program = "test";
  settings.profile = FindProfile(run.profile);
  settings.driver_dir = run.driver_dir;
  current_body = &body;
  FakeFrontend frontend(run);
  RunMachine(settings, frontend, RunBody);
  current_body = nullptr;
}

}  // namespace pc::testing
