#include "frontends/headless/recording.h"

#include <algorithm>
#include <cstdio>
#include <variant>

namespace pc {
namespace {

constexpr std::size_t kSoundChunk = 1 << 16;  // samples gathered before handing them on

}  // namespace

void Recording::Add(const char* name, ExportFailure on_failure, const char* lost,
                    std::unique_ptr<Export> writer) {
  writers_.push_back({name, on_failure, lost, std::move(writer)});
}

void Recording::OnEvent(Micros t, const MachineEvent& event) {
  if (const auto* sound = std::get_if<SoundEvent>(&event)) {
    synth_.Set(t, sound->actual_hz);
    last_speaker_change_ = t;
  } else if (std::holds_alternative<NoSoundEvent>(event)) {
    synth_.Set(t, 0);
    last_speaker_change_ = t;
  }
  const bool exit = std::holds_alternative<ExitEvent>(event);
  if (exit && !begun_) EndedBeforeBeginning(t);
  if (t < from_ && !exit) {
    return ForEachWriter([&event](Export& w) { return w.OnEarlierEvent(event); });
  }
  // A mode change starts the retraces afresh: an event can come at or after
  // the recording's moment before a retrace that shows it.
  if (!begun_) Begin(from_);
  const EventView view{t, t > from_ ? t - from_ : 0, event, screen_};
  ForEachWriter([&view](Export& w) { return w.OnEvent(view); });
}

void Recording::OnRetrace(Micros t, const Screen& screen, bool changed) {
  if (screen_ == nullptr) screen_ = &screen;
  RetraceView retrace(t, screen, changed || !pictured_, picture_, from_);
  if (!begun_) {
    // The recording begins with the picture on view at its moment.
    if (t < from_ && !retrace.Shows(from_)) return SoundUntil(t);
    Begin(from_);
  }
  pictured_ = true;
  ForEachWriter([&retrace](Export& w) { return w.OnRetrace(retrace); });
  SoundUntil(t);
  if (sound_.size() >= kSoundChunk) FlushSound();
}

void Recording::OnEnd(Micros t, int exit_code, const Screen& screen, RunEnding ending) {
  OnEvent(t, ExitEvent{exit_code});
  synth_.Set(EndFadeStart(t, last_speaker_change_), 0);
  SkipSoundToBeginning(t);
  synth_.RenderUntil(t, sound_);
  FlushSound();
  RetraceView end(t, screen, true, picture_, from_, ending);
  for (Writer& w : writers_) {
    if (w.writer == nullptr) continue;
    if (const Expected<Done> finished = w.writer->Finish(end); !finished) {
      Drop(w, finished.error().message);
    }
  }
  writers_.clear();
}

void Recording::Begin(Micros at) {
  begun_ = true;
  ForEachWriter([at](Export& w) { return w.Begin(at); });
}

void Recording::EndedBeforeBeginning(Micros t) {
  std::fprintf(stderr,
               "headless: the run ended at %lld ms, before --from %lld ms: the recording "
               "holds its end\n",
               static_cast<long long>(t / kMicrosPerMilli),
               static_cast<long long>(from_ / kMicrosPerMilli));
  Begin(t);
  from_ = t;
}

// Sound is made kEndFade behind the retraces, so that the fade of a tone
// still sounding at the end can still be placed; before the recording
// begins the synthesiser only goes on.
void Recording::SoundUntil(Micros t) {
  const Micros until = t - kEndFade;
  if (until <= from_) return synth_.SkipUntil(until);
  SkipSoundToBeginning(until);
  synth_.RenderUntil(until, sound_);
}

void Recording::SkipSoundToBeginning(Micros t) {
  if (sound_begun_) return;
  synth_.SkipUntil(std::min(t, from_));
  sound_begun_ = true;
}

void Recording::FlushSound() {
  ForEachWriter([this](Export& w) { return w.AddSamples(sound_); });
  sound_.clear();
}

template <typename Step>
void Recording::ForEachWriter(Step step) {
  for (Writer& w : writers_) {
    if (w.writer != nullptr && !step(*w.writer)) Drop(w, w.writer->error());
  }
}

void Recording::Drop(Writer& w, const std::string& why) {
  if (w.on_failure == ExportFailure::kWarns) {
    failures_->Warn(w.name, why + " (" + w.lost + ")");
  } else {
    failures_->Failed(w.name, why);
  }
  w.writer.reset();
}

}  // namespace pc
