/*
 * Turns a PlayerKnowledge into bytes and back, for a run that is resumed from a checkpoint. The
 * encoder writes a tag and then the parts in one fixed order, with no names or lengths to tell
 * them apart, and the decoder reads them in that same order. A part added, dropped or moved in one
 * therefore has to change at the same place in the other, as in each pair of Put and Get helpers.
 * The decoder checks as it goes and refuses at the first part that does not hold.
 */
#include "timeline/player_knowledge.h"

#include <algorithm>
#include <variant>

#include "timeline/value_codec.h"

namespace pc {
namespace {

// The first bytes of every knowledge, and the layout's version.
constexpr std::uint32_t kTag = 0x4b4e4f31;

// The variant's index is what is written, so the order of PlayPhase's alternatives is part of the
// layout and the cases of GetPhase must follow it. The two phases without a branch here are told
// by their index alone.
void PutPhase(ByteWriter& out, const PlayPhase& phase) {
  out.Put<std::uint8_t>(static_cast<std::uint8_t>(phase.index()));
  if (const auto* catching_up = std::get_if<CatchingUp>(&phase)) {
    out.Put(catching_up->target);
    PutFlag(out, catching_up->run_again);
  } else if (const auto* end = std::get_if<AtEnd>(&phase)) {
    out.Put<std::int32_t>(end->exit_code);
    PutFlag(out, end->past_end);
  }
}

bool GetPhase(ByteReader& in, PlayPhase& phase) {
  switch (in.Get<std::uint8_t>()) {
    case 0:
      phase = Surveying{};
      // The index byte itself may have been missing, so even a phase without fields asks whether
      // the read succeeded.
      return in.ok();
    case 1: {
      CatchingUp catching_up;
      catching_up.target = in.Get<Micros>();
      if (!GetFlag(in, catching_up.run_again) || catching_up.target < 0) return false;
      phase = catching_up;
      return true;
    }
    case 2:
      phase = Live{};
      return in.ok();
    case 3: {
      AtEnd end;
      end.exit_code = in.Get<std::int32_t>();
      if (!GetFlag(in, end.past_end)) return false;
      phase = end;
      return true;
    }
    default:
      return false;
  }
}

void PutStep(ByteWriter& out, const std::optional<StepSearch>& step) {
  PutFlag(out, step.has_value());
  if (!step) return;
  PutFlag(out, step->back);
  out.Put(step->from);
  out.Put(step->known_from);
}

// A false flag alone stands for no step, and clears whatever the caller held. A step that is
// refused leaves the caller's value as it was, since it is read into a local first.
bool GetStep(ByteReader& in, std::optional<StepSearch>& step) {
  bool has = false;
  if (!GetFlag(in, has)) return false;
  if (!has) {
    step.reset();
    return true;
  }
  StepSearch got;
  if (!GetFlag(in, got.back)) return false;
  got.from = in.Get<Micros>();
  got.known_from = in.Get<Micros>();
  if (!in.ok() || got.from < 0 || got.known_from < 0) return false;
  step = got;
  return true;
}

void PutLoop(ByteWriter& out, const Loop& loop) {
  PutFlag(out, loop.whole);
  PutTime(out, loop.from);
  PutTime(out, loop.until);
}

bool GetLoop(ByteReader& in, Loop& loop) {
  return GetFlag(in, loop.whole) && GetTime(in, loop.from) && GetTime(in, loop.until);
}

bool GetSpeed(ByteReader& in, Speed& speed) {
  speed.num = in.Get<std::int32_t>();
  speed.den = in.Get<std::int32_t>();
  // Only the speeds a player plays at.
  return in.ok() && std::find(kSpeeds.begin(), kSpeeds.end(), speed) != kSpeeds.end();
}

}  // namespace

std::vector<std::uint8_t> EncodeKnowledge(const PlayerKnowledge& k) {
  ByteWriter out;
  out.Put(kTag);
  k.keys.Encode(out);
  k.course.Encode(out);
  k.changes.Encode(out);
  k.checkpoints.Encode(out);
  PutPhase(out, k.phase);
  PutStep(out, k.step);
  PutLoop(out, k.loop);
  out.Put<std::int32_t>(k.speed.num);
  out.Put<std::int32_t>(k.speed.den);
  PutFlag(out, k.paused);
  PutFlag(out, k.help);
  out.Put<std::uint64_t>(k.viewer_keys.size());
  for (const KeyStroke key : k.viewer_keys) PutKeyStroke(out, key);
  PutTime(out, k.seek_began);
  out.Put(k.last_look);
  out.Put(k.last_picture_wall);
  // Counts go out as 64 bits whatever the width of size_t, so that writer and reader agree on the
  // layout.
  out.Put<std::uint64_t>(k.console_printed);
  out.Put<std::uint64_t>(k.survey_text.size());
  for (const std::string& text : k.survey_text) out.PutString(text);
  return out.Take();
}

// Fills a local and returns it only once the last byte is accounted for, so a caller gets either
// the whole knowledge or an error naming the part that failed, never a half-filled one.
Expected<PlayerKnowledge> DecodeKnowledge(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  PlayerKnowledge k;
  const auto refused = [](const char* what) {
    return Invalid(std::string("the knowledge handed to the resumed run is not valid: ") + what);
  };
  if (in.Get<std::uint32_t>() != kTag || !in.ok()) return refused("not a player's knowledge");
  if (!k.keys.Decode(in)) return refused("the run's keys");
  if (!k.course.Decode(in)) return refused("the course");
  if (!k.changes.Decode(in)) return refused("where the picture changes");
  if (!k.checkpoints.Decode(in)) return refused("the checkpoints");
  if (!GetPhase(in, k.phase)) return refused("the phase");
  if (!GetStep(in, k.step)) return refused("the step");
  if (!GetLoop(in, k.loop)) return refused("the loop");
  if (!GetSpeed(in, k.speed)) return refused("the speed");
  if (!GetFlag(in, k.paused) || !GetFlag(in, k.help)) return refused("the pause or the help");
  const std::size_t keys = in.Length(2);
  // Stops at the first failed read, so a count larger than the data does not go on adding keys;
  // the check after the loop then refuses.
  for (std::size_t i = 0; i < keys && in.ok(); ++i) k.viewer_keys.push_back(GetKeyStroke(in));
  if (!in.ok()) return refused("the viewer's keys");
  if (!GetTime(in, k.seek_began)) return refused("the seek's start");
  // These reads have no check of their own: the one after the console text answers for them.
  k.last_look = in.Get<Micros>();
  k.last_picture_wall = in.Get<Micros>();
  k.console_printed = in.Get<std::uint64_t>();
  const std::size_t texts = in.Length(sizeof(std::uint64_t));
  for (std::size_t i = 0; i < texts && in.ok(); ++i) k.survey_text.push_back(in.GetString());
  if (!in.ok()) return refused("the console text");
  if (!in.done()) return refused("bytes after its end");
  return k;
}

}  // namespace pc
