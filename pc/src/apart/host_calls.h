// What crosses between a run apart and the window's process: the kinds of
// frame (apart/frames.h) and the host's values as bytes (base/byte_codec.h).
// Calls that need an answer get a kReply frame back; the others go one way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/byte_codec.h"
#include "timeline/player_host.h"

namespace pc {

enum class HostCall : std::uint8_t {
  // The window's process to the run.
  kStart = 1,  // the host is ready: whether its wall clock is the steady clock
  kReply,      // the answer to a call
  kResume,     // to a checkpoint: the knowledge, with a new host socket
  // The run to the window's process; answered:
  kWallNow,
  kWait,         // until: the viewer's input
  kTakePicture,  // t, width, height, refresh rate: the picture is in the shared mapping
  kResumeFrom,   // id, knowledge: whether the run goes on there
  kHello,        // a resumed run's first word, with its pidfd: the ids kept
  // and one way:
  kShowPicture,
  kQueueSound,
  kClearSound,
  kShowState,
  kShowSubtitles,
  kWriteConsole,
  kClosed,
  kKeep,     // id, pid, with the checkpoint's socket and pidfd
  kDrop,     // id
  kEnd,      // the program's exit code: the run is over
  kCrashed,  // the signal the run is ending on
};

void PutState(ByteWriter& out, const PlayerState& state);
PlayerState GetState(ByteReader& in);

void PutInputs(ByteWriter& out, std::span<const ViewerInput> inputs);
std::vector<ViewerInput> GetInputs(ByteReader& in);

void PutLines(ByteWriter& out, std::span<const SubtitleText> lines);
std::vector<SubtitleText> GetLines(ByteReader& in);

}  // namespace pc
