// Recordings for sharing: --gif and --video open in ffprobe with the
// expected streams, as long as the run and in the 4:3 shape; their frames
// show what the recorder's pictures show; the GIF's frames and delays follow
// the trace; a tone in the video starts with the frame that shows its
// cause; --poster is the chosen moment in the 4:3 shape; the same run gives
// the same bytes on any number of cores; bad output names are refused
// before the run; a GIF that cannot be written whole leaves nothing.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/gif/gif_picture.h"
#include "frontends/headless/gif/gif_writer.h"
#include "media_tools.h"
#include "picture/scaler.h"
#include "recording.h"
#include "speaker/synth.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 70;  // one retrace of the 70 Hz modes

pc::RgbImage Native(const Png& png) {
  pc::RgbImage native;
  native.width = png.width;
  native.height = png.height;
  native.rgb = png.rgb;
  return native;
}

// The picture as the GIF shows it.
pc::RgbImage AsInTheGif(const Png& png) {
  pc::GifPicture gif;
  return gif.Update(Native(png));
}

// The picture as the video shows it, by default.
pc::RgbImage AsInTheVideo(const Png& png) {
  return pc::ScaledPicture(Native(png), pc::PictureLook{}, 960, 720);
}

// How far two pictures of one size differ where they differ most: the
// largest difference of a channel's mean over a block of 4 x 4 pixels. A
// lossy encoding's noise averages out in a block (measured: up to 30 on
// river's hatching); a glyph or a fish out of place does not (90 and more).
double BlockDifference(const pc::RgbImage& a, const pc::RgbImage& b) {
  constexpr int kBlock = 4;
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
  double largest = 0;
  for (int by = 0; by + kBlock <= a.height; by += kBlock) {
    for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int y = by; y < by + kBlock; ++y) {
          for (int x = bx; x < bx + kBlock; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
            sum += a.rgb[i] - b.rgb[i];
          }
        }
        largest = std::max(largest, std::abs(sum) / double(kBlock * kBlock));
      }
    }
  }
  return largest;
}

double RunSeconds(const Recording& r) {
  const auto exits = r.trace.Of<ev::Exit>();
  return exits.empty() ? -1 : static_cast<double>(exits.back().t_us) / 1e6;
}

// River from its first title screen into the winter river, with a shot of
// each: text and graphics in one GIF.
constexpr long long kTitleMs = 40000, kRiverMs = 300000;

const Recording& RiverShared() {
  static const Recording r =
      Record("river", {"--until", "310s", "--gif", "--video", "--shot",
                       std::to_string(kTitleMs) + "ms", "--shot", std::to_string(kRiverMs) + "ms"});
  return r;
}

TEST(Share, GifAndVideoOpenWithTheirStreamsAsLongAsTheRunIn43) {
  const Recording& r = RiverShared();
  ASSERT_EQ(r.exit_code, 124);
  const double run = RunSeconds(r);
  const struct {
    const char* file;
    std::vector<std::string> codecs;  // video first
    int width, height;
  } files[] = {
      {"video.gif", {"gif"}, 640, 480},
      {"video.mp4", {"h264", "aac"}, 960, 720},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::vector<MediaStream> streams = ProbeStreams(r.dir + "/" + f.file);
    ASSERT_EQ(streams.size(), f.codecs.size());
    for (std::size_t i = 0; i < streams.size(); ++i) {
      EXPECT_EQ(streams[i].codec_name, f.codecs[i]) << "stream " << i;
      EXPECT_NEAR(streams[i].duration, run, kFrame)
          << "expected stream " << i << " to last the run";
    }
    EXPECT_EQ(streams[0].codec_type, "video");
    EXPECT_EQ(streams[0].width, f.width);
    EXPECT_EQ(streams[0].height, f.height);
    EXPECT_EQ(streams[0].display_aspect_ratio, "4:3");
  }
}

TEST(Share, GifAndVideoFramesShowWhatTheRecordersPicturesShow) {
  const Recording& r = RiverShared();
  for (const long long ms : {kTitleMs, kRiverMs}) {
    SCOPED_TRACE(std::to_string(ms) + " ms");
    const Png shot = ReadShot(r, ms);
    const std::string gif = r.dir + "/video.gif";
    const pc::RgbImage gif_frame =
        DecodeFrame(gif, FrameOnView(VideoFrames(gif), ms / 1000.0), 640, 480);
    EXPECT_TRUE(gif_frame.rgb == AsInTheGif(shot).rgb)
        << "expected the GIF's frame to be the shot as the GIF shows it, exactly";
    const std::string mp4 = r.dir + "/video.mp4";
    const pc::RgbImage mp4_frame =
        DecodeFrame(mp4, FrameOnView(VideoFrames(mp4), ms / 1000.0), 960, 720);
    EXPECT_LT(BlockDifference(mp4_frame, AsInTheVideo(shot)), 48)
        << "expected the video's frame to be the shot as the video shows it";
  }
}

TEST(Share, PosterIsTheChosenMomentIn43) {
  // River's moment in programs/cartoons.txt.
  const Recording r = Record("river", {"--until", "361s", "--poster", "--shot", "360s"});
  const Png poster = ReadPng(r.dir + "/poster.png");
  EXPECT_EQ(poster.width, 960);
  EXPECT_EQ(poster.height, 720);
  EXPECT_TRUE(poster.rgb == AsInTheVideo(ReadShot(r, 360000)).rgb)
      << "expected the poster to be the screen at 360 s as the video shows it";
}

TEST(Share, GifFramesAndDelaysFollowTheTrace) {
  // Villages shows a new picture only where it flips its pages: at the
  // retrace after each visual_page event that changes the page.
  const Recording r = Record("villages", {"--until", "10s", "--gif"});
  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_EQ(modes.size(), 2u);
  const long long mode_set = modes[1].t_us;
  const auto retrace_after = [mode_set](long long t) {
    for (long long n = 1;; ++n) {
      const long long retrace = mode_set + std::llround(n * 1e6 / 70);
      if (retrace >= t) return retrace;
    }
  };
  std::vector<long long> starts = {0};  // in hundredths
  int page = 0;
  for (const auto& shown : r.trace.Of<ev::VisualPage>()) {
    if (shown.page != page) starts.push_back(pc::Hundredths(retrace_after(shown.t_us)));
    page = shown.page;
  }
  const long long end = pc::Hundredths(static_cast<long long>(RunSeconds(r) * 1e6 + 0.5));
  const std::vector<FrameTime> frames = VideoFrames(r.dir + "/video.gif");
  ASSERT_EQ(frames.size(), starts.size()) << "expected a frame per page flip";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    long long delay = (i + 1 < starts.size() ? starts[i + 1] : end) - starts[i];
    // A last frame too short to be shown starts earlier, taking the time
    // from the one before.
    const long long last = end - starts.back();
    if (last < pc::GifWriter::kMinDelay && i + 2 == frames.size()) {
      delay -= pc::GifWriter::kMinDelay - last;
    }
    if (last < pc::GifWriter::kMinDelay && i + 1 == frames.size()) delay = pc::GifWriter::kMinDelay;
    EXPECT_EQ(std::lround(frames[i].duration * 100), delay) << "frame " << i;
  }
}

TEST(Share, ToneStartsWithTheFrameThatShowsItsCause) {
  // Tower's whistle starts as the figure leaves the top of the tower: the
  // first picture after the 13 s of building it.
  const Recording r = Record("tower", {"--until", "14s", "--video"});
  const std::string mp4 = r.dir + "/video.mp4";
  double cause = -1;
  for (const FrameTime& f : VideoFrames(mp4)) {
    if (f.start > 12.5) {
      cause = f.start;
      break;
    }
  }
  ASSERT_GT(cause, 0) << "expected the figure to start falling after 12.5 s";
  const std::vector<std::int16_t> sound = DecodeSound(mp4, pc::kSoundRate, 14);
  double onset = -1;
  for (std::size_t i = static_cast<std::size_t>(12.5 * pc::kSoundRate); i < sound.size(); ++i) {
    if (std::abs(sound[i]) > 2000) {
      onset = static_cast<double>(i) / pc::kSoundRate;
      break;
    }
  }
  ASSERT_GT(onset, 0) << "expected the whistle in the video's sound";
  EXPECT_NEAR(onset, cause, kFrame)
      << "expected the tone to start within a frame of the picture that shows its cause";
}

// Restricts this process, and the programs it starts, to one core while it
// lives.
class OneCore {
 public:
  OneCore() {
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() { sched_setaffinity(0, sizeof all_, &all_); }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

 private:
  cpu_set_t all_;
};

TEST(Share, TheSameRunGivesTheSameFilesOnAnyNumberOfCores) {
  // Villages' poster moment is 20 s.
  const std::vector<std::string> args = {"--until", "21s", "--video", "--gif", "--poster"};
  const Recording first = Record("villages", args);
  const Recording second = [&] {
    const OneCore one_core;
    return Record("villages", args);
  }();
  for (const char* file : {"video.mp4", "video.gif", "poster.png", "final.png", "audio.wav"}) {
    const std::string a = FileBytes(first.dir + "/" + file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == FileBytes(second.dir + "/" + file))
        << "expected " << file << " byte for byte the same on all cores and on one";
  }
}

TEST(Share, AnOutputNameThatIsADirectoryIsRefusedBeforeTheRun) {
  // The video's case is in launcher_test.cpp.
  for (const auto& [file, option] :
       {std::pair{"video.gif", "--gif"}, std::pair{"poster.png", "--poster"}}) {
    SCOPED_TRACE(file);
    const std::string dir = MakeTempDir("taken");
    fs::create_directory(dir + "/" + file);
    const Recording r = RecordIn(dir, "villages", {"--until", "1s", option});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_FALSE(fs::exists(dir + "/trace.jsonl")) << "expected nothing to run";
    EXPECT_TRUE(fs::is_directory(dir + "/" + file)) << "expected the directory left alone";
  }
}

// Lets this process, and the programs it starts, write files of at most
// `bytes` while it lives, as on a disk that fills up: a longer write fails
// (with EFBIG, its signal ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previous_signal_)(int) = nullptr;
};

TEST(Share, AGifThatCannotBeWrittenWholeLeavesNothing) {
  // Ten seconds of villages make a GIF of some 1 MB.
  const Recording r = [] {
    const FileSizeLimit limit(200000);
    return Record("villages", {"--until", "10s", "--gif"});
  }();
  EXPECT_EQ(r.exit_code, 74) << "expected the run to say a file could not be written";
  EXPECT_TRUE(fs::exists(r.dir + "/trace.jsonl")) << "expected the run to have happened";
  EXPECT_FALSE(fs::exists(r.dir + "/video.gif")) << "expected no GIF cut short";
  EXPECT_FALSE(fs::exists(r.dir + "/.video.gif.partial")) << "expected its space given back";
}

}  // namespace
