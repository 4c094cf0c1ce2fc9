// Recording: the run as a recording's writers get it, one writer for each
// row of its files (recording_files.h, export.h), in the order of the rows.
// The moment the recording begins (`cartoons record --from`) is applied to
// the run here and nowhere else: the run before it leaves nothing in the
// files.
// Its events reach the writers as earlier events; a retrace reaches them
// only once its picture is on view at that moment, in the recording's own
// times; the sound is synthesised from the run's start but kept only from
// there, so that the sound from there on is the run's. The run's exit is
// part of the recording whenever it comes: a run that ends before the
// moment is recorded from its end, and says so.
//
// A writer whose call fails is dropped at once and its failure said, as
// its row says (FileFailures); the rest of the recording goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/export.h"
#include "frontends/headless/file_failures.h"
#include "frontends/headless/recording_files.h"
#include "machine/events.h"
#include "speaker/synth.h"
#include "video/screen.h"

namespace pc {

class Recording {
 public:
  // A recording from the run's time `from` on, its files' failures said to
  // `failures`.
  Recording(Micros from, std::shared_ptr<FileFailures> failures)
      : from_(from), failures_(std::move(failures)), synth_(kSoundRate) {}

  // The writer of the file `name` (the first, where it writes several),
  // whose failure does what `on_failure` says; `lost`, where it warns, is
  // what the recording is without it.
  void Add(const char* name, ExportFailure on_failure, const char* lost,
           std::unique_ptr<Export> writer);

  void OnEvent(Micros t, const MachineEvent& event);
  void OnRetrace(Micros t, const Screen& screen, bool changed);
  // The run ended at `t` with `exit_code`, leaving `screen` on view: every
  // writer is finished.
  void OnEnd(Micros t, int exit_code, const Screen& screen, RunEnding ending);

  // A file failed, which fails the run.
  bool failed() const { return failures_->any(); }

 private:
  // A writer under way (null once it failed), with what its failure does.
  struct Writer {
    const char* name;
    ExportFailure on_failure;
    const char* lost;
    std::unique_ptr<Export> writer;
  };

  void Begin(Micros at);
  // A run asked to be recorded from after its end is recorded from its end.
  void EndedBeforeBeginning(Micros t);
  void SoundUntil(Micros t);
  void SkipSoundToBeginning(Micros t);
  void FlushSound();
  // `step` for each writer under way, dropping those it fails.
  template <typename Step>
  void ForEachWriter(Step step);
  void Drop(Writer& w, const std::string& why);

  Micros from_;
  std::shared_ptr<FileFailures> failures_;
  std::vector<Writer> writers_;
  bool begun_ = false;        // the recording has begun (at from_)
  bool pictured_ = false;     // a retrace since it began was recorded
  bool sound_begun_ = false;  // the sound is made, no longer skipped
  const Screen* screen_ = nullptr;
  RgbImage picture_;  // a retrace's, rendered for the writers
  SpeakerSynth synth_;
  Micros last_speaker_change_ = 0;
  std::vector<std::int16_t> sound_;  // made, not yet handed on
};

}  // namespace pc
