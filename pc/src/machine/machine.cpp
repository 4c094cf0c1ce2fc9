#include "machine/machine.h"

#include <cmath>
#include <cstdio>

#include "machine/graph_state.h"
#include "pc/cp866.h"

namespace pc {

namespace {

Machine* the_machine = nullptr;

// The timer's input clock; the speaker sounds 1193182 / divisor Hz.
constexpr double kTimerHz = 1193182.0;

}  // namespace

Machine::Machine(Settings settings, std::unique_ptr<Frontend> frontend, const Profile& profile)
    : settings_(std::move(settings)),
      frontend_(std::move(frontend)),
      profile_(profile),
      console_(card_.text()),
      graph_(std::make_unique<GraphState>()) {
  the_machine = this;
  deadline_ = frontend_->Deadline();
}

Machine::~Machine() {
  the_machine = nullptr;
}

Machine& Machine::Get() {
  return *the_machine;
}

int Machine::Run(void (*main_routine)()) {
  console_.ShowStartScreen(settings_.program);
  SyncCursor();
  last_picture_ = card_.PictureKey();
  frontend_->OnRetrace(0, card_, true);
  MachineEvent mode(MachineEvent::Kind::kMode);
  mode.text = true;
  Emit(mode);
  RestartRetraces();
  int code = 0;
  try {
    main_routine();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  std::fflush(stdout);
  if (code == kExitInterrupted && speaker_on_) {
    // The viewer stopped the cartoon: silence the speaker at once.
    speaker_on_ = false;
    MachineEvent silence(MachineEvent::Kind::kNoSound);
    Emit(silence);
  }
  MachineEvent end(MachineEvent::Kind::kExit);
  end.code = code;
  // A half-read extended key still waits, as KeyPressed says.
  end.keys_waiting = static_cast<int>(keys_.size()) + (pending_scan_ ? 1 : 0);
  Emit(end);
  frontend_->OnEnd(now_, code, card_);
  return code;
}

void Machine::Exit(int code) {
  throw ProgramExit{code};
}

void Machine::Spend(double microseconds) {
  owed_us_ += microseconds;
  if (owed_us_ < 1.0) return;
  const auto whole = static_cast<Micros>(owed_us_);
  owed_us_ -= static_cast<double>(whole);
  AdvanceTo(now_ + whole);
}

void Machine::Charge(const raster::Touch& touch) {
  Spend(static_cast<double>(touch.written) * profile_.pixel_write_us +
        static_cast<double>(touch.runs) * profile_.run_us +
        static_cast<double>(touch.read) * profile_.pixel_read_us +
        static_cast<double>(touch.bytes) * profile_.block_byte_us);
}

void Machine::AdvanceTo(Micros t) {
  while (next_retrace_ <= t) {
    if (next_retrace_ > deadline_) break;
    now_ = next_retrace_;
    Retrace();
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
  PollKeys();
  const std::uint64_t picture = card_.PictureKey();
  frontend_->OnRetrace(now_, card_, picture != last_picture_);
  last_picture_ = picture;
  if (frontend_->QuitRequested()) Exit(kExitInterrupted);
}

Micros Machine::RetraceTime(std::int64_t n) const {
  return mode_start_ + std::llround(static_cast<double>(n) * 1e6 / card_.refresh_hz());
}

void Machine::RestartRetraces() {
  mode_start_ = now_;
  retraces_in_mode_ = 0;
  next_retrace_ = RetraceTime(1);
}

void Machine::PollKeys() {
  frontend_->PollKeys(now_, *this);
}

void Machine::Press(KeyStroke key) {
  if (!keys_.Push(key)) return;
  MachineEvent e(MachineEvent::Kind::kKey);
  e.ascii = key.ascii;
  e.scan = key.scan;
  Emit(e);
}

void Machine::Emit(const MachineEvent& event) {
  frontend_->OnEvent(now_, event);
}

void Machine::EnterGraphicsMode(const GraphicsMode& mode,
                                const std::array<std::uint8_t, 16>& attrs) {
  card_.SetGraphicsMode(mode, attrs);
  RestartRetraces();
  MachineEvent e(MachineEvent::Kind::kMode);
  e.w = mode.width;
  e.h = mode.height;
  e.pages = mode.pages;
  Emit(e);
}

void Machine::EnterTextMode() {
  card_.SetTextMode();
  console_.AfterModeSet();
  SyncCursor();
  RestartRetraces();
  MachineEvent e(MachineEvent::Kind::kMode);
  e.text = true;
  Emit(e);
}

void Machine::SyncCursor() {
  card_.SetCursor(console_.cursor_col(), console_.cursor_row());
}

void Machine::WriteStdout(std::string_view cp866) {
  if (cp866.empty()) return;
  const std::string utf8 = Cp866ToUtf8(cp866);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  MachineEvent e(MachineEvent::Kind::kConsole);
  e.console = utf8;
  Emit(e);
}

void Machine::ConsoleWrite(std::string_view cp866) {
  ChargeCall();
  console_.Write(cp866);
  SyncCursor();
  WriteStdout(cp866);
  Spend(static_cast<double>(cp866.size()) * profile_.console_char_us);
}

void Machine::ConsoleNewLine() {
  console_.NewLine();
  SyncCursor();
  WriteStdout("\n");
  Spend(profile_.console_char_us);
}

void Machine::ConsoleEcho(std::string_view cp866) {
  console_.Write(cp866);
  SyncCursor();
  Spend(static_cast<double>(cp866.size()) * profile_.console_char_us);
}

void Machine::ConsoleRecordInput(std::string_view cp866) {
  WriteStdout(cp866);
  WriteStdout("\n");
}

bool Machine::KeyPressed() {
  ChargeCall();
  PollKeys();
  return pending_scan_.has_value() || !keys_.empty();
}

void Machine::WaitForKey() {
  PollKeys();
  if (!keys_.empty()) return;
  MachineEvent e(MachineEvent::Kind::kWait);
  Emit(e);
  while (keys_.empty()) {
    Micros due = frontend_->NextKeyDue(now_);
    if (due == kNever) due = deadline_ == kNever ? now_ + 1000000 : deadline_ + 1;
    AdvanceTo(due > now_ ? due : now_ + 1);
  }
}

KeyStroke Machine::ReadKeyStroke() {
  WaitForKey();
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
  if (key.ascii == 0) pending_scan_ = key.scan;
  return static_cast<char>(key.ascii);
}

void Machine::Sound(std::uint16_t hz) {
  ChargeCall();
  Spend(3 * profile_.port_write_us);
  if (hz <= 18) return;
  const auto divisor = static_cast<std::uint32_t>(kTimerHz / hz);
  MachineEvent e(MachineEvent::Kind::kSound);
  e.hz = hz;
  e.actual_hz = kTimerHz / divisor;
  speaker_on_ = true;
  Emit(e);
}

void Machine::NoSound() {
  ChargeCall();
  Spend(profile_.port_write_us);
  speaker_on_ = false;
  MachineEvent e(MachineEvent::Kind::kNoSound);
  Emit(e);
}

}  // namespace pc
