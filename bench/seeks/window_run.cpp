/*
 * Sets up a run in a forked process and the window here that shows it, joined by one shared
 * number, the run's reach. The forked player writes it through ReachWatch, and this side reads it
 * by pointer.
 */
#include "window_run.h"

#include <sys/mman.h>

#include <cstdio>

#include "machine/run_loop.h"
#include "reach_watch.h"

namespace pc::bench {

std::unique_ptr<WindowRun> WindowRun::Open(const testing::InProcessCartoon& cartoon,
                                           const MachineSettings& settings,
                                           const PlayerOptions& options) {
  // Mapped before the fork and as shared, so that both processes have the same memory; a private
  // mapping would hide the run's writes from this one.
  void* shared =
      mmap(nullptr, sizeof(Micros), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::perror("seek_bench: shared memory for the run's reach");
    return nullptr;
  }
  auto* reach = new (shared) Micros(0);
  // The run's process: the player as the window has it, watched.
  Expected<std::unique_ptr<ApartRun>> run =
      ApartRun::Fork(cartoon.name, [&](PlayerHost& host, Checkpoints& checkpoints) {
        // The checkpoints are handed over in the run's process, so they go into a copy there and
        // the window's options stay without them.
        PlayerOptions with_checkpoints = options;
        with_checkpoints.checkpoints = &checkpoints;
        Player player(host, with_checkpoints);
        ReachWatch watch(player, *reach);
        return RunMachine(settings, watch, cartoon.main_routine);
      });
  if (!run) {
    std::fprintf(stderr, "seek_bench: %s: %s\n", cartoon.name.c_str(), run.error().message.c_str());
    munmap(shared, sizeof(Micros));
    return nullptr;
  }
  WindowOptions window;
  window.player = options;
  Expected<std::unique_ptr<WindowHost>> host = WindowHost::Open(cartoon.name, window);
  if (!host) {
    std::fprintf(stderr, "seek_bench: %s: the window did not open: %s\n", cartoon.name.c_str(),
                 host.error().message.c_str());
    munmap(shared, sizeof(Micros));
    return nullptr;
  }
  return std::unique_ptr<WindowRun>(new WindowRun(std::move(*run), std::move(*host), reach));
}

// shown_ refers to the host, so host_ has to be declared before it.
WindowRun::WindowRun(std::unique_ptr<ApartRun> run, std::unique_ptr<WindowHost> host, Micros* reach)
    : run_(std::move(run)), host_(std::move(host)), shown_(*host_), reach_(reach) {}

WindowRun::~WindowRun() {
  // Members go in reverse order, so without this the run would outlast the host and the mapping.
  run_.reset();
  munmap(reach_, sizeof(Micros));
}

}  // namespace pc::bench
