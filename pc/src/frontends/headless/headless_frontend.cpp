#include "frontends/headless/headless_frontend.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/headless/png_writer.h"
#include "frontends/headless/trace_writer.h"
#include "frontends/headless/video_sink.h"
#include "frontends/headless/wav_writer.h"
#include "speaker/synth.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr int kAudioRate = 44100;
constexpr Micros kWaitAnswerDelay = 1000000;  // a wait is answered 1 s after it begins
constexpr Micros kTypingInterval = 100000;    // keys of a string, 100 ms apart
constexpr std::size_t kAudioChunk = 1 << 16;  // samples gathered before writing
// A tone still sounding when the run ends fades out over its last
// millisecond, so the file does not end on a click; sound is rendered that far
// behind the retraces so the fade can still be placed.
constexpr Micros kEndFade = 1000;
constexpr const char* kVideoName = "video.mp4";

// "shot-2500.png", or "shot-2500.250.png" for a time between milliseconds.
std::string ShotName(Micros t) {
  std::string name = "shot-" + std::to_string(t / 1000);
  if (const Micros us = t % 1000; us != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(us));
    name += fraction;
  }
  return name + ".png";
}

// Whether `name` is a picture this recorder writes per wait or per shot:
// "wait-3.png", "shot-2500.png", "shot-2500.250.png".
bool IsNumberedPicture(std::string_view name) {
  std::size_t i = 5;
  const auto skip_digits = [&] {
    const std::size_t start = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return i > start;
  };
  const bool wait = name.starts_with("wait-");
  if (!wait && !name.starts_with("shot-")) return false;
  if (!skip_digits()) return false;
  if (name.substr(i) == ".png") return true;
  if (wait || i >= name.size() || name[i] != '.') return false;
  ++i;
  return skip_digits() && name.substr(i) == ".png";
}

// Pictures and a video left in the directory by an earlier run would pass for
// this run's: they go before it starts.
void RemoveEarlierOutputs(const fs::path& dir, bool video_wanted) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
    if (IsNumberedPicture(name) || (!video_wanted && name == kVideoName)) fs::remove(entry, ec);
  }
}

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const HeadlessOptions& options, fs::path out_dir)
      : out_dir_(std::move(out_dir)),
        until_(options.until),
        answer_every_wait_(!options.keys_given),
        shots_(options.shots),
        trace_file_(out_dir_ / "trace.jsonl", std::ios::binary | std::ios::trunc),
        audio_file_(out_dir_ / "audio.wav", std::ios::binary | std::ios::trunc),
        trace_(trace_file_),
        wav_(audio_file_, kAudioRate),
        synth_(kAudioRate) {
    std::sort(shots_.begin(), shots_.end());
    shots_.erase(std::unique(shots_.begin(), shots_.end()), shots_.end());
    for (const KeyScriptItem& item : options.script) {
      if (item.after_wait) {
        wait_items_.push_back(item.keys);
      } else {
        Schedule(item.at, item.keys);
      }
    }
    if (options.video) {
      Expected<std::unique_ptr<VideoSink>> video =
          OpenVideoSink((out_dir_ / kVideoName).string(), kAudioRate, options.look);
      if (video) {
        video_ = std::move(*video);
      } else {
        NoVideo(video.error().message);
      }
    }
  }

  bool files_open() const { return trace_file_.is_open() && audio_file_.is_open(); }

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
    if (changed) AddVideoPicture(t, screen);
    synth_.RenderUntil(t - kEndFade, audio_);
    if (audio_.size() >= kAudioChunk) FlushAudio();
  }

  void PollKeys(Micros now, KeySink& keys) override {
    while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
      const KeyStroke key = scheduled_.begin()->second;
      scheduled_.erase(scheduled_.begin());
      keys.Press(key);
    }
  }

  Micros NextKeyDue(Micros) override {
    return scheduled_.empty() ? kNever : scheduled_.begin()->first;
  }

  Micros Deadline() const override { return until_; }
  bool QuitRequested() const override { return false; }

  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    for (; next_shot_ < shots_.size() && shots_[next_shot_] <= t; ++next_shot_) {
      WritePicture(ShotName(shots_[next_shot_]), screen, shots_[next_shot_]);
    }
    for (; next_shot_ < shots_.size(); ++next_shot_) {
      std::fprintf(stderr, "headless: no %s: the run ended at %lld ms\n",
                   ShotName(shots_[next_shot_]).c_str(), static_cast<long long>(t / 1000));
    }
    WritePicture("final.png", screen, t);
    WriteExit(t, ExitEvent{exit_code});
    trace_file_.flush();
    if (!trace_file_) Warn("trace.jsonl", "writing failed");
    synth_.Set(std::max(last_speaker_change_, t - kEndFade), 0);
    synth_.RenderUntil(t, audio_);
    FlushAudio();
    if (const Expected<Done> finished = wav_.Finish(); !finished) {
      Warn("audio.wav", finished.error().message);
    }
    AddVideoPicture(t, screen);
    if (video_ != nullptr) {
      if (const Expected<Done> finished = video_->Finish(t); !finished) {
        NoVideo(finished.error().message);
      }
    }
    video_.reset();
    trace_file_.close();
    audio_file_.close();
  }

 private:
  void Schedule(Micros at, const std::vector<KeyStroke>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Micros step = static_cast<Micros>(i) * kTypingInterval;
      // Keys past the end of time never come.
      if (at > kNever - step) break;
      scheduled_.emplace(at + step, keys[i]);
    }
  }

  void OnWait(Micros t) {
    ++waits_;
    if (screen_ != nullptr) {
      WritePicture("wait-" + std::to_string(waits_) + ".png", *screen_, t);
    }
    const Micros answer_at = t > kNever - kWaitAnswerDelay ? kNever : t + kWaitAnswerDelay;
    if (answer_every_wait_) {
      Schedule(answer_at, {KeyStroke{13, 0x1C}});
    } else if (next_wait_item_ < wait_items_.size() && t >= wait_keys_until_) {
      // A wait that begins while an earlier wait's string is still being
      // typed is part of that input, not the next one. One that begins as
      // its last key comes has read that key: it is the next wait.
      const std::vector<KeyStroke>& keys = wait_items_[next_wait_item_++];
      Schedule(answer_at, keys);
      const Micros typing =
          keys.empty() ? 0 : static_cast<Micros>(keys.size() - 1) * kTypingInterval;
      wait_keys_until_ = answer_at > kNever - typing ? kNever : answer_at + typing;
    }
  }

  void WriteExit(Micros t, const ExitEvent& exit) {
    if (exit_written_) return;
    exit_written_ = true;
    trace_.Write(t, exit);
  }

  void WritePicture(const std::string& name, const Screen& screen, Micros t) {
    screen.Render(t, image_);
    std::ofstream file(out_dir_ / name, std::ios::binary | std::ios::trunc);
    if (!file) {
      Warn(name, "cannot create the file");
      return;
    }
    if (const Expected<Done> written = WritePng(image_, file); !written) {
      Warn(name, written.error().message);
    }
  }

  void FlushAudio() {
    wav_.Write(audio_);
    if (video_ != nullptr && !video_->AddSamples(audio_)) DropVideo();
    audio_.clear();
  }

  void AddVideoPicture(Micros t, const Screen& screen) {
    if (video_ == nullptr) return;
    screen.Render(t, video_picture_);
    if (!video_->AddPicture(t, video_picture_)) DropVideo();
  }

  // After a failed encode or write the rest of the recording goes on without
  // the video.
  void DropVideo() {
    NoVideo(video_->error());
    video_.reset();
  }

  // An unfinished video is of no use, and one left by an earlier run would
  // pass for this one: neither stays.
  void NoVideo(const std::string& why) {
    Warn(kVideoName, why + " (no video)");
    std::error_code ec;
    const fs::path path = out_dir_ / kVideoName;
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
  }

  void Warn(const std::string& name, const std::string& why) const {
    std::fprintf(stderr, "headless: %s: %s\n", (out_dir_ / name).c_str(), why.c_str());
  }

  fs::path out_dir_;
  Micros until_;
  bool answer_every_wait_;
  std::vector<Micros> shots_;
  std::size_t next_shot_ = 0;
  std::ofstream trace_file_;
  std::ofstream audio_file_;
  TraceWriter trace_;
  WavWriter wav_;
  SpeakerSynth synth_;
  Micros last_speaker_change_ = 0;
  std::vector<std::int16_t> audio_;
  // Keys by due time; keys due at the same time keep their order.
  std::multimap<Micros, KeyStroke> scheduled_;
  std::vector<std::vector<KeyStroke>> wait_items_;
  std::size_t next_wait_item_ = 0;
  Micros wait_keys_until_ = -1;  // when the keys of the last wait item have all come
  int waits_ = 0;
  bool exit_written_ = false;
  const Screen* screen_ = nullptr;
  RgbImage image_;
  std::unique_ptr<VideoSink> video_;  // null unless asked for, or after it failed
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
  RemoveEarlierOutputs(out_dir, options.video);
  auto frontend = std::make_unique<HeadlessFrontend>(options, out_dir);
  if (!frontend->files_open()) {
    return Invalid("cannot create trace.jsonl and audio.wav in " + out_dir.string());
  }
  return std::unique_ptr<Frontend>(std::move(frontend));
}

}  // namespace pc
