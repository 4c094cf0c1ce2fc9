/*
 * Runs one program on a virtual clock and reports what it does to the frontend. Costs enter
 * through Spend, which hands whole microseconds to AdvanceTo; that steps from retrace to retrace,
 * and each retrace polls keys, delivers the picture and checks for a stop or a restart. These end
 * the run by throwing, so a call that spends time may not return. RunMainRoutine turns the throw
 * into an exit code or nothing, and Run then sends the closing events. Waiting for a key moves the
 * same clock.
 */
#include "machine/machine.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "base/stop_signals.h"
#include "machine/graph_state.h"
#include "machine/run_memory.h"
#include "pc/cp866.h"
#include "subtitles/cartoon_subtitles.h"

namespace pc {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so Get() may be called only
// while a Machine lives.
Machine* the_machine = nullptr;

}  // namespace

// Members are built in the order the class declares them, which is why card_ must stand before
// console_ there: console_ is given the card's text here.
Machine::Machine(MachineSettings settings, Frontend& frontend)
    : settings_(std::move(settings)),
      frontend_(frontend),
      profile_(*settings_.profile),
      console_(card_.text()),
      graph_(std::make_unique<GraphState>()),
      subtitles_(SubtitlesOf(settings_.program), [this](const MachineEvent& e) { Emit(e); }) {
  the_machine = this;
  deadline_ = frontend_.Deadline();
}

Machine::~Machine() {
  the_machine = nullptr;
}

Machine& Machine::Get() {
  return *the_machine;
}

std::optional<int> Machine::Run(void (*main_routine)()) {
  frontend_.OnRunStart();
  memory_ = frontend_.Memory();
  if (memory_ != nullptr) memory_->BeginRun();
  console_.ShowStartScreen(settings_.program);
  // The start screen is delivered at time 0, before the main routine has run or any retrace has
  // been counted.
  frontend_.OnRetrace(0, card_, card_.TakePictureChanged());
  Emit(ModeEvent::Text());
  RestartRetraces();
  const std::optional<int> ended = RunMainRoutine(main_routine);
  std::fflush(stdout);
  if (!ended) return std::nullopt;
  const int code = *ended;
  // A ghost that ended short of its copy drew nothing to show: run again.
  if (memory_ != nullptr && !stopped_ && !memory_->AtEnd()) return std::nullopt;
  if ((stopped_ || code == kExitProgramError) && speaker_.sounding()) {
    // The viewer stopped the cartoon, or it failed: silence the speaker at once.
    speaker_.NoSound();
    Emit(NoSoundEvent{});
  }
  // What a program leaves in the key buffer goes to whatever runs next.
  Emit(ExitEvent{code, static_cast<int>(keys_.size()) + (pending_scan_ ? 1 : 0)});
  frontend_.OnEnd(now_, code, card_);
  if (frontend_.RestartRequested()) return std::nullopt;
  return frontend_.OutputFailed() ? kExitOutputFailed : code;
}

std::optional<int> Machine::RunMainRoutine(void (*main_routine)()) {
  const auto failed = [this](const char* why) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: stopped by an error: %s\n", settings_.program.c_str(), why);
    return kExitProgramError;
  };
  // ProgramExit and ProgramRestart do not derive from std::exception, so they need their own
  // handlers; the catch-all would report an ordinary halt as an error.
  try {
    main_routine();
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const ProgramRestart&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return failed("out of memory");
  } catch (const std::exception& e) {
    return failed(e.what());
  } catch (...) {
    return failed("an unknown exception");
  }
  return 0;
}

void Machine::Exit(int code) {
  throw ProgramExit{code};
}

// Fractions are carried over: with 0.4 owed, a cost of 2.75 makes 3.15, the clock moves by 3 and
// 0.15 stays owed.
void Machine::Spend(double microseconds) {
  owed_us_ += microseconds;
  if (owed_us_ < 1.0) return;
  const auto whole = static_cast<Micros>(owed_us_);
  owed_us_ -= static_cast<double>(whole);
  AdvanceTo(now_ + whole);
}

double Machine::CostOf(const raster::Touch& touch) const {
  return static_cast<double>(touch.written) * profile_.pixel_write_us +
         static_cast<double>(touch.runs) * profile_.run_us +
         static_cast<double>(touch.read) * profile_.pixel_read_us +
         static_cast<double>(touch.bytes) * profile_.block_byte_us;
}

// A retrace exactly at the deadline is still delivered, a later one is not. With the deadline at
// 100000, the next retrace at 114000 and t at 120000, the loop breaks, the clock stops at 100000
// and the run exits. With until_key the clock may stay short of t.
void Machine::AdvanceTo(Micros t, bool until_key) {
  while (next_retrace_ <= t) {
    if (next_retrace_ > deadline_) break;
    now_ = next_retrace_;
    Retrace();
    if (until_key && !keys_.empty()) return;
  }
  if (t > deadline_) {
    now_ = deadline_;
    Exit(kExitCutOff);
  }
  now_ = t;
  PollKeys();
}

void Machine::Retrace() {
  card_.Retrace();
  ++retraces_in_mode_;
  next_retrace_ = RetraceTime(retraces_in_mode_ + 1);
  // A run going over ground it went before as a ghost that has lost its way
  // begins again, drawing.
  if (memory_ != nullptr && !memory_->AtRetrace(now_, card_)) throw ProgramRestart{};
  // Keys due by this retrace enter the buffer before the frontend gets the picture.
  PollKeys();
  frontend_.OnRetrace(now_, card_, card_.TakePictureChanged());
  // The cut-off may move as the run goes: a run resumed from a state kept
  // while it was only followed to learn its course plays on without one.
  deadline_ = frontend_.Deadline();
  if (frontend_.QuitRequested()) {
    stopped_ = true;
    Exit(StoppedExitCode());
  }
  if (frontend_.RestartRequested()) throw ProgramRestart{};
}

// Counted from the mode's start so that rounding does not add up: at 70 Hz the third retrace falls
// at 42857, while three rounded steps of 14286 would give 42858.
Micros Machine::RetraceTime(std::int64_t n) const {
  return mode_start_ + std::llround(static_cast<double>(n) * kMicrosPerSecond / card_.refresh_hz());
}

void Machine::RestartRetraces() {
  mode_start_ = now_;
  retraces_in_mode_ = 0;
  next_retrace_ = RetraceTime(1);
}

void Machine::PollKeys() {
  frontend_.PollKeys(now_, *this);
}

void Machine::Press(KeyStroke key) {
  // A key the buffer refuses leaves no event, so the trace holds just the keys the program can
  // read.
  if (!keys_.Push(key)) return;
  Emit(KeyEvent{key.ascii, key.scan});
}

void Machine::Emit(const MachineEvent& event) {
  frontend_.OnEvent(now_, event);
}

void Machine::EnterGraphicsMode(const GraphicsMode& mode,
                                const std::array<std::uint8_t, 16>& attrs) {
  card_.SetGraphicsMode(mode, attrs);
  // This must follow the card's mode change, because RetraceTime uses the card's refresh rate.
  RestartRetraces();
  Emit(ModeEvent{mode.width, mode.height, mode.pages});
  subtitles_.ModeChanged();
}

void Machine::EnterTextMode() {
  card_.SetTextMode();
  console_.AfterModeSet();
  RestartRetraces();
  Emit(ModeEvent::Text());
  subtitles_.ModeChanged();
}

void Machine::WriteStdout(std::string_view cp866) {
  if (!cp866.empty()) WriteStdoutUtf8(Cp866ToUtf8(cp866));
}

void Machine::WriteStdoutUtf8(const std::string& utf8) {
  frontend_.WriteConsole(utf8);
  Emit(ConsoleEvent{utf8});
}

void Machine::ConsoleWrite(std::string_view cp866) {
  ChargeCall();
  std::vector<TextConsole::CellPos> shown;
  console_.Write(cp866, &shown);
  if (!cp866.empty()) {
    // Converted once, for standard output and for the subtitles.
    const std::string utf8 = Cp866ToUtf8(cp866);
    WriteStdoutUtf8(utf8);
    if (card_.text_mode()) subtitles_.ConsoleWritten(cp866, utf8, shown, card_.text());
  }
  // Spent last, so the retraces this time passes already show the new text.
  Spend(static_cast<double>(cp866.size()) * profile_.console_char_us);
}

void Machine::ConsoleNewLine() {
  console_.NewLine();
  WriteStdout("\n");
  ConsoleChanged();
  Spend(profile_.console_char_us);
}

void Machine::ConsoleChanged() {
  if (card_.text_mode()) subtitles_.TextChanged(card_.text());
}

void Machine::ConsoleEcho(std::string_view cp866) {
  console_.Write(cp866);
  ConsoleChanged();
  Spend(static_cast<double>(cp866.size()) * profile_.console_char_us);
}

void Machine::ConsoleRecordInput(std::string_view cp866) {
  WriteStdout(cp866);
  WriteStdout("\n");
}

bool Machine::KeyPressed() {
  ChargeCall();
  // The charge may stay below one microsecond and then polls nothing, so keys are asked for here
  // as well.
  PollKeys();
  return pending_scan_.has_value() || !keys_.empty();
}

void Machine::WaitForKey() {
  PollKeys();
  if (!keys_.empty()) return;
  Emit(WaitEvent{});
  while (keys_.empty()) {
    Micros due = frontend_.NextKeyDue(now_);
    // When no key will ever come, aiming one past the deadline makes AdvanceTo end the run there;
    // without a deadline time goes on a second at a time, so retraces can still notice a stop.
    if (due == kNever) due = deadline_ == kNever ? now_ + kMicrosPerSecond : deadline_ + 1;
    // At least one microsecond passes on each round, so a due time already behind cannot hold the
    // clock still.
    AdvanceTo(due > now_ ? due : now_ + 1, true);
  }
}

KeyStroke Machine::ReadKeyStroke() {
  WaitForKey();
  // WaitForKey returns only once the buffer holds a key, so Pop has one to give.
  return *keys_.Pop();
}

char Machine::ReadKey() {
  ChargeCall();
  if (pending_scan_) {
    const std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return static_cast<char>(scan);
  }
  const KeyStroke key = ReadKeyStroke();
  // An extended key takes two calls: ascii 0 with scan 72 gives 0 now and 72 on the next call,
  // which does not wait.
  if (key.ascii == 0) pending_scan_ = key.scan;
  return static_cast<char>(key.ascii);
}

void Machine::Sound(std::uint16_t hz) {
  ChargeCall();
  Spend(Speaker::kSoundPortWrites * profile_.port_write_us);
  // The port writes are paid for in any case; the event and the caption follow only when the
  // speaker gives back a frequency.
  if (const std::optional<double> sounding = speaker_.Sound(hz)) {
    Emit(SoundEvent{hz, *sounding});
    subtitles_.Sound(hz);
  }
}

void Machine::NoSound() {
  ChargeCall();
  Spend(Speaker::kNoSoundPortWrites * profile_.port_write_us);
  speaker_.NoSound();
  Emit(NoSoundEvent{});
  subtitles_.NoSound();
}

}  // namespace pc
