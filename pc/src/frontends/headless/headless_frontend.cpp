#include "frontends/headless/headless_frontend.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/exit_codes.h"
#include "base/stop_signals.h"
#include "frontends/headless/directory_lock.h"
#include "frontends/headless/export.h"
#include "frontends/headless/exports.h"
#include "frontends/headless/output_directory.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/png_file.h"
#include "frontends/headless/recording_names.h"
#include "frontends/headless/removable.h"
#include "frontends/headless/trace_writer.h"
#include "frontends/headless/wav_writer.h"
#include "keyboard/key_schedule.h"
#include "speaker/synth.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kAudioChunk = 1 << 16;  // samples gathered before writing

// A file written as the run goes on: the trace, the sound (none where it
// is left out).
struct StreamedFile {
  const char* name;
  std::unique_ptr<OutputFile> file;
  bool failed = false;  // a write to it failed, and that was said
};

// An export under way (null once it failed), with the row that says what
// its failure does.
struct RunningExport {
  const RecordingExport* row;
  std::unique_ptr<Export> writer;
};

// What a recording holds from its start: the directory's lock and the files
// written as the run goes, all made once every check that could refuse the
// run is passed and before anything of an earlier run is removed.
struct StartedFiles {
  std::unique_ptr<DirectoryLock> lock;
  std::unique_ptr<OutputFile> trace;
  std::unique_ptr<OutputFile> audio;
  std::vector<RunningExport> exports;  // in the order of kExports
};

void Warn(const fs::path& file, const std::string& why) {
  std::fprintf(stderr, "headless: %s: %s\n", file.c_str(), why.c_str());
}

// Says why an export in `dir` failed, as its row says: a warning where the
// recording goes on without it, otherwise a failure of the run (true).
bool SayExportFailed(const OutputDirectory& dir, const RecordingExport& row,
                     const std::string& why) {
  if (row.on_failure == ExportFailure::kWarns) {
    Warn(dir.PathOf(row.file), why + " (" + row.lost + ")");
    return false;
  }
  Warn(dir.PathOf(row.file), why);
  return true;
}

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const HeadlessOptions& options, std::shared_ptr<const OutputDirectory> dir,
                   StartedFiles files)
      : dir_(std::move(dir)),
        lock_(std::move(files.lock)),
        until_(options.until),
        from_(options.from),
        keys_(options.keys_given ? KeySchedule(options.script) : KeySchedule()),
        shots_(options.shots),
        trace_file_{kTraceName, std::move(files.trace)},
        audio_file_{kAudioName, std::move(files.audio)},
        trace_(trace_file_.file->stream()),
        synth_(kSoundRate),
        exports_(std::move(files.exports)) {
    if (audio_file_.file != nullptr) wav_.emplace(audio_file_.file->stream(), kSoundRate);
    std::sort(shots_.begin(), shots_.end());
    shots_.erase(std::unique(shots_.begin(), shots_.end()), shots_.end());
  }

  void OnEvent(Micros t, const MachineEvent& event) override {
    if (const auto* exit = std::get_if<ExitEvent>(&event)) {
      WriteExit(t, *exit);
      return;
    }
    if (t >= from_) {
      // A mode change starts the retraces afresh: an event can come at or
      // after the recording's moment before a retrace that shows it.
      if (!begun_) Begin(from_);
      trace_.Write(t, event);
    }
    if (std::holds_alternative<SubtitleEvent>(event) ||
        std::holds_alternative<CaptionEvent>(event)) {
      const Micros recorded = t > from_ ? t - from_ : 0;
      ForEachExport([&](Export& e) { return e.OnEvent(recorded, event); });
    } else if (const auto* sound = std::get_if<SoundEvent>(&event)) {
      synth_.Set(t, sound->actual_hz);
      last_speaker_change_ = t;
    } else if (std::holds_alternative<NoSoundEvent>(event)) {
      synth_.Set(t, 0);
      last_speaker_change_ = t;
    } else if (std::holds_alternative<WaitEvent>(event)) {
      OnWait(t);
    }
  }

  void OnRetrace(Micros t, const Screen& screen, bool changed) override {
    if (screen_ == nullptr) screen_ = &screen;
    RetraceView retrace(t, screen, changed || !pictured_, export_picture_, from_);
    if (!begun_) {
      // Before the recording begins the run leaves nothing behind; it begins
      // with the picture on view at its moment.
      if (t < from_ && !retrace.Shows(from_)) return SoundUntil(t);
      Begin(from_);
    }
    pictured_ = true;
    WriteHeldShots(nullptr, 0);
    if (next_shot_ < shots_.size() && retrace.Shows(shots_[next_shot_])) {
      // The run may end while this picture is on view: a shot from that
      // moment on is the end's, so the shots wait for the next retrace.
      screen.Render(t, held_picture_);
      while (next_shot_ < shots_.size() && retrace.Shows(shots_[next_shot_])) {
        held_shots_.push_back(shots_[next_shot_++]);
      }
    }
    ForEachExport([&retrace](Export& e) { return e.OnRetrace(retrace); });
    SoundUntil(t);
    if (audio_.size() >= kAudioChunk) FlushAudio();
    Check(trace_file_);
    Check(audio_file_);
  }

  void PollKeys(Micros now, KeySink& keys) override {
    for (const KeyStroke& key : keys_.TakeDue(now)) keys.Press(key);
  }

  Micros NextKeyDue(Micros) override { return keys_.NextDue(); }

  // Console text goes on to standard output as it comes. Once its reader
  // has gone, the run ends as for a stop, its files finished.
  void WriteConsole(std::string_view utf8) override {
    if (console_lost_) return;
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() &&
        std::fflush(stdout) == 0) {
      return;
    }
    console_lost_ = true;
    if (errno == EPIPE) {
      std::fprintf(stderr, "headless: standard output is closed: the run ends here\n");
      StopSignalGuard::Stop(SIGPIPE);
      return;
    }
    std::fprintf(stderr,
                 "headless: cannot write to standard output: %s (the trace keeps the text)\n",
                 std::strerror(errno));
  }

  Micros Deadline() const override { return until_; }
  bool QuitRequested() const override { return StopSignalGuard::Received() != 0; }
  bool OutputFailed() const override { return output_failed_; }
  // A recording never goes back: it runs once.
  RunMemory* Memory() override { return nullptr; }

  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    if (!begun_) EndedBeforeBeginning(t);
    WriteHeldShots(&screen, t);
    for (; next_shot_ < shots_.size() && shots_[next_shot_] < t; ++next_shot_) {
      WritePicture(ShotName(shots_[next_shot_]), screen, shots_[next_shot_]);
    }
    // From its end on, a run that ended by itself shows the end's picture; a
    // run cut off or stopped has no picture after that moment.
    const bool cut_short = exit_code == kExitCutOff || QuitRequested();
    for (; next_shot_ < shots_.size(); ++next_shot_) {
      if (!cut_short) {
        WritePicture(ShotName(shots_[next_shot_]), screen, t);
        continue;
      }
      std::fprintf(stderr, "headless: no %s: the run was %s at %lld ms\n",
                   ShotName(shots_[next_shot_]).c_str(), QuitRequested() ? "stopped" : "cut off",
                   static_cast<long long>(t / kMicrosPerMilli));
    }
    WritePicture(kFinalPictureName, screen, t);
    WriteExit(t, ExitEvent{exit_code});
    synth_.Set(EndFadeStart(t, last_speaker_change_), 0);
    SkipSoundToBeginning(t);
    synth_.RenderUntil(t, audio_);
    FlushAudio();
    Keep(trace_file_);
    if (wav_) {
      if (const Expected<Done> finished = wav_->Finish();
          !finished && audio_file_.file->error().empty()) {
        // Samples past what a WAV file can hold were dropped: the file is
        // whole, and shorter than the run.
        Warn(kAudioName, finished.error().message);
      }
      Keep(audio_file_);
    }
    RetraceView end(t, screen, true, export_picture_, from_);
    for (RunningExport& e : exports_) {
      if (e.writer == nullptr) continue;
      if (const Expected<Done> finished = e.writer->Finish(end); !finished) {
        ExportFailed(e, finished.error().message);
      }
    }
    exports_.clear();
  }

 private:
  void OnWait(Micros t) {
    ++waits_;
    if (screen_ != nullptr && t >= from_) {
      WritePicture(WaitPictureName(waits_), *screen_, t);
    }
    keys_.WaitBegins(t);
  }

  // The shots the last retrace showed: its picture, or, given the `end`
  // screen of a run ended at `t`, the end's picture for a shot from then on.
  void WriteHeldShots(const Screen* end, Micros t) {
    for (const Micros at : held_shots_) {
      if (end != nullptr && at >= t) {
        WritePicture(ShotName(at), *end, t);
      } else if (const Expected<Done> kept = WritePngFile(dir_, ShotName(at), held_picture_);
                 !kept) {
        Failed(ShotName(at), kept.error().message);
      }
    }
    held_shots_.clear();
  }

  // The recording begins at `at`; the trace says so where it is not the
  // run's start.
  void Begin(Micros at) {
    begun_ = true;
    if (at > 0) trace_.WriteBeginning(at);
  }

  // Sound is made kEndFade behind the retraces, so that the fade of a tone
  // still sounding at the end can still be placed; before the recording
  // begins the synthesiser only goes on, so that the sound from there is the
  // run's.
  void SoundUntil(Micros t) {
    const Micros until = t - kEndFade;
    if (until <= from_) return synth_.SkipUntil(until);
    SkipSoundToBeginning(until);
    synth_.RenderUntil(until, audio_);
  }

  void SkipSoundToBeginning(Micros t) {
    if (sound_begun_) return;
    synth_.SkipUntil(std::min(t, from_));
    sound_begun_ = true;
  }

  // A recording asked to begin after the run ended holds its end.
  void EndedBeforeBeginning(Micros t) {
    std::fprintf(stderr,
                 "headless: the run ended at %lld ms, before --from %lld ms: the recording "
                 "holds its end\n",
                 static_cast<long long>(t / kMicrosPerMilli),
                 static_cast<long long>(from_ / kMicrosPerMilli));
    Begin(t);
    from_ = t;
  }

  void WriteExit(Micros t, const ExitEvent& exit) {
    if (!begun_) EndedBeforeBeginning(t);
    if (exit_written_) return;
    exit_written_ = true;
    trace_.Write(t, exit);
  }

  void WritePicture(const std::string& name, const Screen& screen, Micros t) {
    screen.Render(t, image_);
    if (const Expected<Done> kept = WritePngFile(dir_, name, image_); !kept) {
      Failed(name, kept.error().message);
    }
  }

  // Gives a finished file its name, or says why it is not whole.
  void Keep(const std::string& name, OutputFile& file) {
    if (const Expected<Done> kept = file.Commit(); !kept) Failed(name, kept.error().message);
  }

  // A failed write to a streamed file is said at once, and the file dropped
  // so that its space goes to the others.
  void Check(StreamedFile& f) {
    if (f.file == nullptr || f.failed || f.file->error().empty()) return;
    f.failed = true;
    Failed(f.name, f.file->error());
    f.file->Discard();
  }

  void Keep(StreamedFile& f) {
    Check(f);
    if (!f.failed) Keep(f.name, *f.file);
  }

  void Failed(const std::string& name, const std::string& why) {
    Warn(name, why);
    output_failed_ = true;
  }

  void Warn(const std::string& name, const std::string& why) const {
    pc::Warn(dir_->PathOf(name), why);
  }

  // The rest of the recording goes on without a failed export (its
  // unfinished file does not stay).
  void ExportFailed(RunningExport& e, const std::string& why) {
    if (SayExportFailed(*dir_, *e.row, why)) output_failed_ = true;
    e.writer.reset();
  }

  // `step` for each export under way, in the order of kExports.
  template <typename Step>
  void ForEachExport(Step step) {
    for (RunningExport& e : exports_) {
      if (e.writer != nullptr && !step(*e.writer)) ExportFailed(e, e.writer->error());
    }
  }

  void FlushAudio() {
    if (wav_) wav_->Write(audio_);
    ForEachExport([this](Export& e) { return e.AddSamples(audio_); });
    audio_.clear();
  }

  StopSignalGuard stop_signals_;
  std::shared_ptr<const OutputDirectory> dir_;
  std::unique_ptr<DirectoryLock> lock_;  // released once the files are done with
  Micros until_;
  Micros from_;
  bool begun_ = false;        // the recording has begun (at from_)
  bool pictured_ = false;     // a retrace since it began was recorded
  bool sound_begun_ = false;  // the sound is made, no longer skipped
  KeySchedule keys_;
  std::vector<Micros> shots_;
  std::size_t next_shot_ = 0;
  std::vector<Micros> held_shots_;  // shown by the last retrace, not yet written
  RgbImage held_picture_;           // that retrace's picture
  StreamedFile trace_file_;
  StreamedFile audio_file_;
  TraceWriter trace_;
  std::optional<WavWriter> wav_;
  SpeakerSynth synth_;
  Micros last_speaker_change_ = 0;
  std::vector<std::int16_t> audio_;
  int waits_ = 0;
  bool exit_written_ = false;
  bool output_failed_ = false;
  bool console_lost_ = false;  // standard output failed, and that was said
  const Screen* screen_ = nullptr;
  RgbImage image_;
  std::vector<RunningExport> exports_;  // in the order of kExports
  RgbImage export_picture_;             // a retrace's, rendered for the exports
};

// The lock and the files of a recording into `dir`, or the first thing that
// refuses the run: found before anything is made where it can be (a
// directory in a file's way, a directory or an earlier run's file that
// could not be removed), otherwise before anything of an earlier run is
// removed (what was made is gone again then).
Expected<StartedFiles> StartFiles(const HeadlessOptions& options,
                                  const std::shared_ptr<const OutputDirectory>& dir) {
  StartedFiles f;
  Expected<std::unique_ptr<DirectoryLock>> lock = DirectoryLock::Take(*dir);
  if (!lock) return lock.error();
  f.lock = std::move(*lock);
  for (const Expected<Done>& check :
       {CheckNoDirectoryInTheWay(*dir, options), CheckRemovableIn(*dir),
        CheckEarlierRecordingRemovable(*dir)}) {
    if (!check) return check.error();
  }
  for (auto [name, file] : {std::pair{kTraceName, &f.trace}, std::pair{kAudioName, &f.audio}}) {
    // Without audio.wav (--no-audio) the sound still goes to the video.
    if (file == &f.audio && !options.audio_file) continue;
    Expected<std::unique_ptr<OutputFile>> made = OutputFile::Create(dir, name);
    if (!made) return Invalid(dir->PathOf(name).string() + ": " + made.error().message);
    *file = std::move(*made);
  }
  std::vector<std::optional<FileId>> keep = {f.trace->id()};
  if (f.audio != nullptr) keep.push_back(f.audio->id());
  const bool subtitles =
      std::any_of(options.exports.begin(), options.exports.end(),
                  [](const ExportRequest& e) { return e.row->kind == ExportKind::kSubtitles; });
  for (const ExportRequest& request : options.exports) {
    if (request.row->holds == ExportSetting::kPosterMoment && request.moment < options.from) {
      Warn(dir->PathOf(request.row->file), "its moment comes before the recording begins");
      continue;
    }
    Expected<std::unique_ptr<Export>> opened = OpenExport(request, dir, options.look, subtitles);
    if (opened) {
      keep.push_back((*opened)->file());
      f.exports.push_back({request.row, std::move(*opened)});
      continue;
    }
    if (request.row->on_failure == ExportFailure::kFailsTheRun) {
      return Invalid(dir->PathOf(request.row->file).string() + ": " + opened.error().message);
    }
    SayExportFailed(*dir, *request.row, opened.error().message);
  }
  if (const Expected<Done> removed = RemoveEarlierRecording(*dir, keep); !removed) {
    return removed.error();
  }
  return f;
}

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeHeadlessFrontend(const HeadlessOptions& options) {
  Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Create(options.out_dir);
  if (!dir) return dir.error();
  Expected<StartedFiles> files = StartFiles(options, *dir);
  if (!files) {
    // A refused run leaves nothing behind: its files and its lock went with
    // the refusal, and the folders it made go now.
    (*dir)->RemoveCreated();
    return files.error();
  }
  return std::unique_ptr<Frontend>(
      std::make_unique<HeadlessFrontend>(options, std::move(*dir), std::move(*files)));
}

}  // namespace pc
