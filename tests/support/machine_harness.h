// Runs a piece of program code on a fresh emulated machine with a fake
// frontend that records events and feeds keys at given times.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "machine/events.h"
#include "machine/frontend.h"
#include "video/rgb_image.h"

namespace pc::testing {

struct FakeRun {
  // Input: keys pressed at virtual times; the run is cut off at `until`.
  std::vector<std::pair<Micros, KeyStroke>> keys;
  Micros until = 60 * 60 * kMicrosPerSecond;
  std::string profile = "instant";
  std::string driver_dir = CARTOONS_BIN_DIR;

  // Output.
  int exit_code = -1;
  std::vector<std::pair<Micros, MachineEvent>> events;
  int retraces = 0;
  int changed_retraces = 0;
  Micros end_time = 0;
  RgbImage final_screen;

  // The events of one kind, in order.
  template <typename Kind>
  std::vector<Kind> Events() const {
    std::vector<Kind> found;
    for (const auto& [t, e] : events) {
      if (const Kind* k = std::get_if<Kind>(&e)) found.push_back(*k);
    }
    return found;
  }
};

// Runs `body` as a program's main routine.
void RunOnMachine(FakeRun& run, const std::function<void()>& body);

}  // namespace pc::testing
