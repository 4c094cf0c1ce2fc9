// The speaker through the host's audio device, 44100 Hz mono 16-bit.
//
// The player hands over the sound up to each frame once the frame is on
// view (timeline/sound_track.h makes it); it is queued on the device. The
// queue is held near kLead (enough to bridge one frame and the device's
// own buffer): it is topped up with silence after an underrun and trimmed
// when the device plays slower than the wall clock, so the sound stays in
// step with the picture and never lags more than kMaxQueue. The samples are
// scaled to the volume chosen.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

class SpeakerOutput {
 public:
  static constexpr Micros kLead = 32000;
  static constexpr Micros kMaxQueue = 48000;

  // A missing error saying why when no audio device opens; what the audio
  // libraries write on standard error meanwhile is not shown
  // (frontends/window/silenced_stderr.h).
  static Expected<std::unique_ptr<SpeakerOutput>> Open();
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  // Queues samples after those queued before.
  void Queue(std::span<const std::int16_t> samples);
  // Drops the sound queued and not yet played (a seek).
  void Clear();
  // The volume of the sound queued from now on, 0 to 100 %.
  void SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }
  // The sound queued and not yet taken by the device.
  Micros Queued() const;
  // The longest the queue has been after a Queue.
  Micros max_queued() const { return max_queued_; }

 private:
  explicit SpeakerOutput(SDL_AudioDeviceID device);

  SDL_AudioDeviceID device_;
  std::vector<std::int16_t> chunk_;
  Micros max_queued_ = 0;
  int volume_ = 100;
};

}  // namespace pc
