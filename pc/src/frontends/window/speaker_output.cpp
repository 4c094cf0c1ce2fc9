/*
 * Plays sound by pushing samples into SDL's queue and steering how much of it waits there. Open
 * starts the audio subsystem and the device, and the destructor undoes both. Queue compares the
 * queue's length with kLead and kMaxQueue and pads or trims only the new chunk, not what is
 * already queued.
 */
#include "frontends/window/speaker_output.h"

#include <algorithm>

#include "frontends/window/silenced_stderr.h"
#include "speaker/synth.h"

namespace pc {
namespace {

constexpr std::size_t SamplesOf(Micros t) {
  return static_cast<std::size_t>(t * kSoundRate / kMicrosPerSecond);
}

}  // namespace

Expected<std::unique_ptr<SpeakerOutput>> SpeakerOutput::Open() {
  const SilencedStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Missing(SDL_GetError());
  // With no callback set, the device plays what SDL_QueueAudio gives it.
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  // The last 0 allows no change of format: SDL converts for the device, so sample counts here hold
  // at kSoundRate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    // Copied before the shutdown, which may change SDL's error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Missing(why);
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SpeakerOutput>(new SpeakerOutput(device));
}

SpeakerOutput::SpeakerOutput(SDL_AudioDeviceID device) : device_(device) {}

SpeakerOutput::~SpeakerOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerOutput::Queue(std::span<const std::int16_t> samples) {
  chunk_.assign(samples.begin(), samples.end());
  if (volume_ < 100) {
    for (std::int16_t& sample : chunk_) sample = static_cast<std::int16_t>(sample * volume_ / 100);
  }
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
  const std::size_t lead = SamplesOf(kLead);
  const std::size_t total = queued + chunk_.size();
  // The lead is 1411 samples. With 100 queued and 500 new, 600 is under 705, so 811 zeros go in
  // front.
  if (total < lead / 2) {
    // The device ran dry: restore the lead with silence before the new sound.
    chunk_.insert(chunk_.begin(), lead - total, 0);
  } else if (total > SamplesOf(kMaxQueue)) {
    // The device plays slower than the wall clock: drop the oldest new sound.
    const std::size_t drop = std::min(chunk_.size(), total - lead);
    chunk_.erase(chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  if (!chunk_.empty()) {
    SDL_QueueAudio(device_, chunk_.data(),
                   static_cast<Uint32>(chunk_.size() * sizeof(std::int16_t)));
  }
  max_queued_ = std::max(max_queued_, Queued());
}

void SpeakerOutput::Clear() {
  SDL_ClearQueuedAudio(device_);
}

Micros SpeakerOutput::Queued() const {
  const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
  return static_cast<Micros>(bytes / sizeof(std::int16_t)) * kMicrosPerSecond / kSoundRate;
}

}  // namespace pc
