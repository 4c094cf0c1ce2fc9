/*
 * Turns the player's calls on its host into messages to the window's process over link_. Where a
 * result or its completion matters here, the call uses Ask and gets a reply; the others use Tell
 * and expect none. Arguments are packed in the order the other end has to read them.
 */
#include "apart/forwarding_host.h"

#include "clock/steady_clock.h"

namespace pc {

Micros ForwardingHost::WallNow() {
  if (link_.steady_wall()) return SteadyNow();
  const std::vector<std::uint8_t> reply = link_.Ask(HostCall::kWallNow);
  ByteReader in(reply);
  return in.Get<Micros>();
}

void ForwardingHost::Wait(Micros until, std::vector<ViewerInput>& input) {
  ByteWriter out;
  out.Put<Micros>(until);
  const std::vector<std::uint8_t> reply = link_.Ask(HostCall::kWait, out.bytes());
  ByteReader in(reply);
  // Appends, so inputs the caller already holds stay ahead of the new ones.
  for (ViewerInput& got : GetInputs(in)) input.push_back(got);
}

void ForwardingHost::TakePicture(Micros t, const Screen& screen) {
  screen.Render(t, image_);
  // The pixels go into the shared page before the message that announces them; if Put refuses the
  // image, nothing is announced.
  if (!link_.page().Put(image_)) return;
  ByteWriter out;
  out.Put<Micros>(t);
  out.Put<std::int32_t>(image_.width);
  out.Put<std::int32_t>(image_.height);
  out.Put<std::int32_t>(screen.refresh_hz());
  // Answered once the window's process has the picture, before the next
  // one may be rendered over it.
  link_.Ask(HostCall::kTakePicture, out.bytes());
}

void ForwardingHost::ShowPicture() {
  link_.Tell(HostCall::kShowPicture);
}

void ForwardingHost::QueueSound(std::span<const std::int16_t> samples) {
  ByteWriter out;
  // Samples cross as raw bytes in this machine's byte order, two bytes each: 100 samples make 200
  // bytes.
  out.PutBytes({reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes()});
  link_.Tell(HostCall::kQueueSound, out.bytes());
}

void ForwardingHost::ClearSound() {
  link_.Tell(HostCall::kClearSound);
}

void ForwardingHost::ShowState(const PlayerState& state) {
  ByteWriter out;
  PutState(out, state);
  link_.Tell(HostCall::kShowState, out.bytes());
}

void ForwardingHost::ShowSubtitles(std::span<const SubtitleText> lines) {
  ByteWriter out;
  PutLines(out, lines);
  link_.Tell(HostCall::kShowSubtitles, out.bytes());
}

void ForwardingHost::WriteConsole(std::string_view utf8) {
  ByteWriter out;
  out.PutString(utf8);
  link_.Tell(HostCall::kWriteConsole, out.bytes());
}

void ForwardingHost::Closed(int exit_code) {
  ByteWriter out;
  out.Put<std::int32_t>(exit_code);
  link_.Tell(HostCall::kClosed, out.bytes());
}

}  // namespace pc
