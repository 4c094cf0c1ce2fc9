/*
 * Packs the player's state, viewer inputs and subtitle lines into bytes and unpacks them again.
 * Each Put function has a Get twin that reads the same fields with the same widths in the same
 * order; the bytes carry no field names, so a change to one side has to be made in the other. Enum
 * values and input kinds are checked on reading before they are used.
 */
#include "apart/host_calls.h"

#include <type_traits>

namespace pc {
namespace {

// The value is written even when absent, as 0 behind a 0 flag, so the field has the same size
// either way.
void PutMaybe(ByteWriter& out, const std::optional<Micros>& t) {
  out.Put<std::uint8_t>(t.has_value());
  out.Put<Micros>(t.value_or(0));
}

std::optional<Micros> GetMaybe(ByteReader& in) {
  const bool has = in.Get<std::uint8_t>() != 0;
  // Read whatever the flag says; skipping it would leave the reader standing on the value when the
  // next field is due.
  const auto t = in.Get<Micros>();
  return has ? std::optional<Micros>(t) : std::nullopt;
}

void PutMap(ByteWriter& out, const RunMap& map) {
  out.Put<std::uint64_t>(map.marks().size());
  for (const RunMark& mark : map.marks()) {
    out.Put<Micros>(mark.t);
    out.Put<std::uint8_t>(static_cast<std::uint8_t>(mark.kind));
  }
  out.Put<std::uint8_t>(map.end().has_value());
  out.Put<Micros>(map.end() ? map.end()->t : 0);
  out.Put<std::int32_t>(map.end() ? map.end()->exit_code : 0);
  PutMaybe(out, map.open_until());
}

RunMap GetMap(ByteReader& in) {
  RunMap map;
  // One mark takes a Micros and a kind byte, which is the element size given here; it has to
  // follow what PutMap writes per mark.
  const std::size_t marks = in.Length(sizeof(Micros) + 1);
  for (std::size_t i = 0; i < marks; ++i) {
    const auto t = in.Get<Micros>();
    const auto kind = in.Get<std::uint8_t>();
    // Relies on kTextMode being the highest kind. A kind added after it is rejected until this
    // bound moves.
    if (kind > static_cast<std::uint8_t>(RunMark::Kind::kTextMode)) return {};
    map.Learn({t, static_cast<RunMark::Kind>(kind)});
  }
  const bool ends = in.Get<std::uint8_t>() != 0;
  const auto end_t = in.Get<Micros>();
  const auto exit_code = in.Get<std::int32_t>();
  if (const std::optional<Micros> open = GetMaybe(in)) map.LearnOpenUntil(*open);
  if (ends) map.LearnEnd({end_t, exit_code});
  return map;
}

// Gets the position of T in the ViewerInput variant by building a value-initialised T inside one
// and asking for its index. PutInputs writes that same index, so reordering the alternatives
// changes writer and reader together, provided both processes run the same build.
template <typename T>
std::uint8_t IndexOf() {
  return static_cast<std::uint8_t>(ViewerInput(std::in_place_type<T>).index());
}

}  // namespace

void PutState(ByteWriter& out, const PlayerState& s) {
  out.Put<Micros>(s.position);
  PutMap(out, s.map);
  out.Put<std::int32_t>(s.speed.num);
  out.Put<std::int32_t>(s.speed.den);
  out.Put<std::uint8_t>(s.paused);
  out.Put<std::uint8_t>(s.waiting);
  out.Put<std::uint8_t>(s.help);
  // The exit code is optional, and 0 is a valid one, so the flag and not the value tells whether
  // the run has ended.
  out.Put<std::uint8_t>(s.ended.has_value());
  out.Put<std::int32_t>(s.ended.value_or(0));
  out.Put<std::uint8_t>(s.past_end);
  PutMaybe(out, s.seeking);
  out.Put<std::uint8_t>(s.loop.whole);
  PutMaybe(out, s.loop.from);
  PutMaybe(out, s.loop.until);
}

PlayerState GetState(ByteReader& in) {
  PlayerState s;
  s.position = in.Get<Micros>();
  s.map = GetMap(in);
  s.speed.num = in.Get<std::int32_t>();
  s.speed.den = in.Get<std::int32_t>();
  s.paused = in.Get<std::uint8_t>() != 0;
  s.waiting = in.Get<std::uint8_t>() != 0;
  s.help = in.Get<std::uint8_t>() != 0;
  const bool ended = in.Get<std::uint8_t>() != 0;
  const auto code = in.Get<std::int32_t>();
  if (ended) s.ended = code;
  s.past_end = in.Get<std::uint8_t>() != 0;
  s.seeking = GetMaybe(in);
  s.loop.whole = in.Get<std::uint8_t>() != 0;
  s.loop.from = GetMaybe(in);
  s.loop.until = GetMaybe(in);
  return s;
}

// Writes a count, then for each input its variant index followed by the fields of that
// alternative. Entries therefore differ in length: a SeekTo carries a Micros, while ViewerQuit
// matches no branch and is the index byte alone.
void PutInputs(ByteWriter& out, std::span<const ViewerInput> inputs) {
  out.Put<std::uint64_t>(inputs.size());
  for (const ViewerInput& input : inputs) {
    out.Put<std::uint8_t>(static_cast<std::uint8_t>(input.index()));
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, KeyStroke>) {
            // Put takes its width from the field here, while GetInputs reads one byte for each, so
            // both fields have to stay one byte wide.
            out.Put(v.ascii);
            out.Put(v.scan);
          } else if constexpr (std::is_same_v<T, TimeCommand>) {
            out.Put<std::uint8_t>(static_cast<std::uint8_t>(v));
          } else if constexpr (std::is_same_v<T, SeekTo>) {
            out.Put<Micros>(v.t);
          } else if constexpr (std::is_same_v<T, ChooseSpeed>) {
            out.Put<std::int32_t>(v.speed.num);
            out.Put<std::int32_t>(v.speed.den);
          } else if constexpr (std::is_same_v<T, ChoosePaused>) {
            out.Put<std::uint8_t>(v.paused);
          } else if constexpr (std::is_same_v<T, ToTenth>) {
            out.Put<std::int32_t>(v.tenth);
          }
        },
        input);
  }
}

// All or nothing: an unknown index or command, or a reader that has failed by the end, gives an
// empty list. An unknown entry cannot be skipped, because its length depends on its kind.
std::vector<ViewerInput> GetInputs(ByteReader& in) {
  std::vector<ViewerInput> inputs;
  const std::size_t n = in.Length();
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    const auto index = in.Get<std::uint8_t>();
    if (index == IndexOf<KeyStroke>()) {
      const auto ascii = in.Get<std::uint8_t>();
      inputs.push_back(KeyStroke{ascii, in.Get<std::uint8_t>()});
    } else if (index == IndexOf<TimeCommand>()) {
      const auto command = in.Get<std::uint8_t>();
      // kHelp serves as the highest command, so a command added after it needs a new bound here.
      if (command > static_cast<std::uint8_t>(TimeCommand::kHelp)) return {};
      inputs.push_back(static_cast<TimeCommand>(command));
    } else if (index == IndexOf<SeekTo>()) {
      inputs.push_back(SeekTo{in.Get<Micros>()});
    } else if (index == IndexOf<ChooseSpeed>()) {
      const auto num = in.Get<std::int32_t>();
      inputs.push_back(ChooseSpeed{{num, in.Get<std::int32_t>()}});
    } else if (index == IndexOf<ChoosePaused>()) {
      inputs.push_back(ChoosePaused{in.Get<std::uint8_t>() != 0});
    } else if (index == IndexOf<ViewerQuit>()) {
      inputs.push_back(ViewerQuit{});
    } else if (index == IndexOf<ToTenth>()) {
      inputs.push_back(ToTenth{in.Get<std::int32_t>()});
    } else {
      return {};
    }
  }
  return in.ok() ? inputs : std::vector<ViewerInput>{};
}

void PutLines(ByteWriter& out, std::span<const SubtitleText> lines) {
  out.Put<std::uint64_t>(lines.size());
  for (const SubtitleText& line : lines) {
    out.Put<std::uint8_t>(line.caption);
    out.Put<std::int32_t>(line.id);
    out.PutString(line.english);
    out.PutString(line.russian);
  }
}

std::vector<SubtitleText> GetLines(ByteReader& in) {
  std::vector<SubtitleText> lines;
  // The smallest possible line takes 21 bytes: 1 for the caption flag, 4 for the id and 8 for the
  // length of each of two empty strings.
  const std::size_t n = in.Length(1 + 4 + 8 + 8);
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    SubtitleText line;
    line.caption = in.Get<std::uint8_t>() != 0;
    line.id = in.Get<std::int32_t>();
    line.english = in.GetString();
    line.russian = in.GetString();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace pc
