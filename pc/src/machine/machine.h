// The emulated machine of one program run: the virtual clock and its profile,
// the card, the console, the keyboard buffer, the speaker, and the frontend
// they all report to (machine/frontend.h, the one interface the machine knows
// of its frontends). One machine lives at a time (machine/run_loop.h makes a
// fresh one for each run); the platform calls reach it through Machine::Get().
//
// Time only moves forward through Spend (costs and pauses). Every vertical
// retrace that time passes is delivered to the frontend with the picture at
// that moment; keys due by then enter the buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/exit_codes.h"
#include "clock/micros.h"
#include "clock/profile.h"
#include "console/text_console.h"
#include "keyboard/key_buffer.h"
#include "machine/events.h"
#include "machine/frontend.h"
#include "machine/machine_settings.h"
#include "machine/subtitle_watch.h"
#include "raster/surface.h"
#include "speaker/speaker.h"
#include "video/card.h"

namespace pc {

struct GraphState;

class Machine : public KeySink {
 public:
  Machine(MachineSettings settings, Frontend& frontend);
  ~Machine() override;

  static Machine& Get();

  // Runs the program's main routine to its end; returns the exit code, or
  // nothing when the frontend asked for the run to begin again.
  std::optional<int> Run(void (*main_routine)());
  [[noreturn]] void Exit(int code);

  const MachineSettings& settings() const { return settings_; }
  const Profile& profile() const { return profile_; }
  Micros now() const { return now_; }

  // Costs in virtual time.
  void Spend(double microseconds);
  void ChargeCall() { Spend(profile_.call_us); }
  void Charge(const raster::Touch& touch) { Spend(CostOf(touch)); }
  // What drawing that touched so much costs under the profile.
  double CostOf(const raster::Touch& touch) const;
  // What the runs leave behind, when the frontend keeps it.
  RunMemory* memory() const { return memory_; }

  void Emit(const MachineEvent& event);

  // The graphics library's state, and the run time's random seed.
  GraphState& graph() { return *graph_; }
  std::uint32_t& random_seed() { return random_seed_; }

  // The card and what mode changes do to the console.
  VideoCard& card() { return card_; }
  void EnterGraphicsMode(const GraphicsMode& mode, const std::array<std::uint8_t, 16>& attrs);
  void EnterTextMode();

  // The console over the card's text memory, and standard output.
  TextConsole& console() { return console_; }
  // After a console call that may have changed the text screen (a clear).
  void ConsoleChanged();
  void ConsoleWrite(std::string_view cp866);
  void ConsoleNewLine();
  // Echo of typed characters: the screen only.
  void ConsoleEcho(std::string_view cp866);
  // A line the program read, for standard output and the trace.
  void ConsoleRecordInput(std::string_view cp866);

  // The keyboard.
  bool KeyPressed();
  char ReadKey();
  KeyStroke ReadKeyStroke();  // whole keys, for line input
  void Press(KeyStroke key) override;

  // What is on view of the cartoon's subtitle table.
  SubtitleWatch& subtitles() { return subtitles_; }

  // The speaker's ports.
  void Sound(std::uint16_t hz);
  void NoSound();

 private:
  // Moves time on to t through the retraces on the way; waiting for a key,
  // it stops at the retrace where one arrives, so that a key pressed in real
  // time is read at the moment it came, as a key script's would be.
  void AdvanceTo(Micros t, bool until_key = false);
  void Retrace();
  // The n-th retrace since the mode was set, and starting that count now.
  Micros RetraceTime(std::int64_t n) const;
  void RestartRetraces();
  void PollKeys();
  void WaitForKey();
  void WriteStdout(std::string_view cp866);
  void WriteStdoutUtf8(const std::string& utf8);

  // Runs the main routine; its exit code, kExitProgramError when an
  // exception escaped it, or nothing when the frontend asked for a restart.
  std::optional<int> RunMainRoutine(void (*main_routine)());

  MachineSettings settings_;
  Frontend& frontend_;
  RunMemory* memory_ = nullptr;
  bool stopped_ = false;  // the viewer stopped the run
  const Profile& profile_;
  Micros now_ = 0;
  double owed_us_ = 0;  // costs below one microsecond, carried over
  Micros next_retrace_ = 0;
  Micros mode_start_ = 0;
  std::int64_t retraces_in_mode_ = 0;
  Micros deadline_ = kNever;

  VideoCard card_;
  TextConsole console_;
  KeyBuffer keys_;
  std::optional<std::uint8_t> pending_scan_;
  Speaker speaker_;
  std::unique_ptr<GraphState> graph_;
  SubtitleWatch subtitles_;
  std::uint32_t random_seed_ = 0;
};

// Thrown to end the program: Halt, the library's halt, a cut-off run.
struct ProgramExit {
  int code;
};

// Thrown to abandon the run when the frontend asks for a restart.
struct ProgramRestart {};

}  // namespace pc
