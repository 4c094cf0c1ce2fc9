#include "frontends/headless/headless_frontend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/stop_signals.h"
#include "frontends/headless/background_sink.h"
#include "frontends/headless/gif/gif_recording.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/png_writer.h"
#include "frontends/headless/recording_names.h"
#include "frontends/headless/trace_writer.h"
#include "frontends/headless/video_sink.h"
#include "frontends/headless/wav_writer.h"
#include "keyboard/key_schedule.h"
#include "picture/scaler.h"
#include "speaker/synth.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kAudioChunk = 1 << 16;  // samples gathered before writing
// Sound is rendered kEndFade behind the retraces, so that the fade of a tone
// still sounding at the end can still be placed.

// A file written as the run goes on: the trace, the sound.
struct StreamedFile {
  const char* name;
  std::unique_ptr<OutputFile> file;
  bool failed = false;  // a write to it failed, and that was said
};

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const HeadlessOptions& options, fs::path out_dir,
                   std::unique_ptr<OutputFile> trace_file, std::unique_ptr<OutputFile> audio_file,
                   std::unique_ptr<VideoSink> gif)
      : out_dir_(std::move(out_dir)),
        until_(options.until),
        keys_(options.keys_given ? KeySchedule(options.script) : KeySchedule()),
        shots_(options.shots),
        poster_(options.poster),
        look_(options.look),
        trace_file_{kTraceName, std::move(trace_file)},
        audio_file_{kAudioName, std::move(audio_file)},
        trace_(trace_file_.file->stream()),
        wav_(audio_file_.file->stream(), kSoundRate),
        synth_(kSoundRate) {
    std::sort(shots_.begin(), shots_.end());
    shots_.erase(std::unique(shots_.begin(), shots_.end()), shots_.end());
    if (options.video) OpenVideo(options.look);
    if (gif != nullptr) gif_ = std::make_unique<BackgroundSink>(std::move(gif));
  }

  ~HeadlessFrontend() override {
    if (video_ != nullptr) ::unlink(TemporaryName(out_dir_ / kVideoName).c_str());
  }

  void OnEvent(Micros t, const MachineEvent& event) override {
    if (const auto* exit = std::get_if<ExitEvent>(&event)) {
      WriteExit(t, *exit);
      return;
    }
    trace_.Write(t, event);
    if (const auto* sound = std::get_if<SoundEvent>(&event)) {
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
    // This retrace's picture is on view until the next one, 1e6 / refresh_hz
    // microseconds on: the shots in that span show it.
    const Micros hz = screen.refresh_hz();
    const auto on_view = [t, hz](Micros at) {
      return at - t <= 1000000 / hz && (at - t) * hz < 1000000;  // first test keeps it in range
    };
    while (next_shot_ < shots_.size() && on_view(shots_[next_shot_])) {
      const Micros at = shots_[next_shot_++];
      WritePicture(ShotName(at), screen, std::max(at, t));
    }
    if (poster_ && on_view(*poster_)) WritePoster(screen, std::max(*poster_, t));
    if (changed) AddVideoPicture(t, screen);
    synth_.RenderUntil(t - kEndFade, audio_);
    if (audio_.size() >= kAudioChunk) FlushAudio();
    Check(trace_file_);
    Check(audio_file_);
  }

  void PollKeys(Micros now, KeySink& keys) override {
    for (const KeyStroke& key : keys_.TakeDue(now)) keys.Press(key);
  }

  Micros NextKeyDue(Micros) override { return keys_.NextDue(); }

  Micros Deadline() const override { return until_; }
  bool QuitRequested() const override { return StopSignalGuard::Received() != 0; }
  bool OutputFailed() const override { return output_failed_; }

  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    for (; next_shot_ < shots_.size() && shots_[next_shot_] <= t; ++next_shot_) {
      WritePicture(ShotName(shots_[next_shot_]), screen, shots_[next_shot_]);
    }
    if (poster_ && *poster_ <= t) WritePoster(screen, *poster_);
    for (; next_shot_ < shots_.size(); ++next_shot_) {
      std::fprintf(stderr, "headless: no %s: the run ended at %lld ms\n",
                   ShotName(shots_[next_shot_]).c_str(), static_cast<long long>(t / 1000));
    }
    if (poster_) {
      // Its moment is chosen on the default machine; other profiles run
      // shorter or longer.
      std::fprintf(
          stderr, "headless: no %s: the run ended at %lld ms, before its moment at %lld ms\n",
          kPosterName, static_cast<long long>(t / 1000), static_cast<long long>(*poster_ / 1000));
    }
    WritePicture(kFinalPictureName, screen, t);
    WriteExit(t, ExitEvent{exit_code});
    synth_.Set(std::max(last_speaker_change_, t - kEndFade), 0);
    synth_.RenderUntil(t, audio_);
    FlushAudio();
    Keep(trace_file_);
    if (const Expected<Done> finished = wav_.Finish();
        !finished && audio_file_.file->error().empty()) {
      // Samples past what a WAV file can hold were dropped: the file is
      // whole, and shorter than the run.
      Warn(kAudioName, finished.error().message);
    }
    Keep(audio_file_);
    AddVideoPicture(t, screen);
    if (video_ != nullptr) {
      if (const Expected<Done> finished = video_->Finish(t); !finished) {
        NoVideo(finished.error().message);
      } else if (const Expected<Done> moved = MoveIntoPlace(out_dir_ / kVideoName); !moved) {
        Warn(kVideoName, moved.error().message + " (no video)");
      }
    }
    video_.reset();
    if (gif_ != nullptr) {
      if (const Expected<Done> finished = gif_->Finish(t); !finished) {
        Failed(kGifName, finished.error().message);
      }
    }
    gif_.reset();
  }

 private:
  void OnWait(Micros t) {
    ++waits_;
    if (screen_ != nullptr) {
      WritePicture(WaitPictureName(waits_), *screen_, t);
    }
    keys_.WaitBegins(t);
  }

  void WriteExit(Micros t, const ExitEvent& exit) {
    if (exit_written_) return;
    exit_written_ = true;
    trace_.Write(t, exit);
  }

  void WritePicture(const std::string& name, const Screen& screen, Micros t) {
    screen.Render(t, image_);
    WritePngFile(name, image_);
  }

  // The poster, once: the picture as the video shows it.
  void WritePoster(const Screen& screen, Micros t) {
    screen.Render(t, image_);
    WritePngFile(kPosterName,
                 ScaledPicture(image_, look_, VideoFrameWidth(look_), VideoFrameHeight(look_)));
    poster_.reset();
  }

  void WritePngFile(const std::string& name, const RgbImage& image) {
    Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(out_dir_ / name);
    if (!file) return Failed(name, file.error().message);
    if (const Expected<Done> written = WritePng(image, (*file)->stream());
        !written && (*file)->error().empty()) {
      return Failed(name, written.error().message);
    }
    Keep(name, **file);
  }

  // Gives a finished file its name, or says why it is not whole.
  void Keep(const std::string& name, OutputFile& file) {
    if (const Expected<Done> kept = file.Commit(); !kept) Failed(name, kept.error().message);
  }

  // A failed write to a streamed file is said at once, and the file dropped
  // so that its space goes to the others.
  void Check(StreamedFile& f) {
    if (f.failed || f.file->error().empty()) return;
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

  void OpenVideo(const PictureLook& look) {
    const fs::path path = out_dir_ / kVideoName;
    const Expected<int> fd = CreateTemporaryFile(path);
    if (!fd) return Warn(kVideoName, fd.error().message + " (no video)");
    ::close(*fd);
    Expected<std::unique_ptr<VideoSink>> video =
        OpenVideoSink(TemporaryName(path).string(), kSoundRate, look);
    if (!video) return NoVideo(video.error().message);
    video_ = std::make_unique<BackgroundSink>(std::move(*video));
  }

  void FlushAudio() {
    wav_.Write(audio_);
    if (video_ != nullptr && !video_->AddSamples(audio_)) DropVideo();
    audio_.clear();
  }

  void AddVideoPicture(Micros t, const Screen& screen) {
    if (video_ == nullptr && gif_ == nullptr) return;
    screen.Render(t, video_picture_);
    if (video_ != nullptr && !video_->AddPicture(t, video_picture_)) DropVideo();
    if (gif_ != nullptr && !gif_->AddPicture(t, video_picture_)) {
      Failed(kGifName, gif_->error());
      gif_.reset();
    }
  }

  // After a failed encode or write the rest of the recording goes on without
  // the video.
  void DropVideo() {
    NoVideo(video_->error());
    video_.reset();
  }

  // An unfinished video is of no use: it does not stay.
  void NoVideo(const std::string& why) {
    Warn(kVideoName, why + " (no video)");
    ::unlink(TemporaryName(out_dir_ / kVideoName).c_str());
  }

  void Warn(const std::string& name, const std::string& why) const {
    std::fprintf(stderr, "headless: %s: %s\n", (out_dir_ / name).c_str(), why.c_str());
  }

  StopSignalGuard stop_signals_;
  fs::path out_dir_;
  Micros until_;
  KeySchedule keys_;
  std::vector<Micros> shots_;
  std::size_t next_shot_ = 0;
  std::optional<Micros> poster_;  // until it is written
  PictureLook look_;              // the video's, and so the poster's
  StreamedFile trace_file_;
  StreamedFile audio_file_;
  TraceWriter trace_;
  WavWriter wav_;
  SpeakerSynth synth_;
  Micros last_speaker_change_ = 0;
  std::vector<std::int16_t> audio_;
  int waits_ = 0;
  bool exit_written_ = false;
  bool output_failed_ = false;
  const Screen* screen_ = nullptr;
  RgbImage image_;
  std::unique_ptr<VideoSink> video_;  // null unless asked for, or after it failed
  std::unique_ptr<VideoSink> gif_;    // the same
  RgbImage video_picture_;
};

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeHeadlessFrontend(const HeadlessOptions& options) {
  const fs::path out_dir(options.out_dir);
  std::error_code ec;
  if (fs::exists(out_dir, ec) && !fs::is_directory(out_dir, ec)) {
    return Invalid("output directory " + out_dir.string() + " is not a directory");
  }
  fs::create_directories(out_dir, ec);
  if (ec || !fs::is_directory(out_dir, ec)) {
    return Invalid("cannot create output directory " + out_dir.string() + ": " + ec.message());
  }
  if (const Expected<Done> removed = RemoveEarlierRecording(out_dir); !removed) {
    return removed.error();
  }
  // A file asked for that could never take its name stops the run before it
  // starts.
  for (const auto& [asked, name] :
       {std::pair{options.video, kVideoName}, std::pair{options.gif, kGifName},
        std::pair{options.poster.has_value(), kPosterName}}) {
    if (asked && fs::is_directory(out_dir / name, ec)) {
      return Invalid((out_dir / name).string() + " is a directory");
    }
  }
  Expected<std::unique_ptr<OutputFile>> trace = OutputFile::Create(out_dir / kTraceName);
  if (!trace) return Invalid((out_dir / kTraceName).string() + ": " + trace.error().message);
  Expected<std::unique_ptr<OutputFile>> audio = OutputFile::Create(out_dir / kAudioName);
  if (!audio) return Invalid((out_dir / kAudioName).string() + ": " + audio.error().message);
  std::unique_ptr<VideoSink> gif;
  if (options.gif) {
    Expected<std::unique_ptr<GifRecording>> created = GifRecording::Create(out_dir / kGifName);
    if (!created) return Invalid((out_dir / kGifName).string() + ": " + created.error().message);
    gif = std::move(*created);
  }
  return std::unique_ptr<Frontend>(std::make_unique<HeadlessFrontend>(
      options, out_dir, std::move(*trace), std::move(*audio), std::move(gif)));
}

}  // namespace pc
