// A recording with --video: video.mp4 holds the run as seen and heard, as
// long as the run, beside the usual files.
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <string>

#include "decoded_video.h"
#include "picture/scaler.h"
#include "recording.h"

namespace {

namespace fs = std::filesystem;

struct Streams {
  int video = 0, audio = 0;
  int width = 0, height = 0;
  double video_seconds = 0, audio_seconds = 0;
};

Streams ReadStreams(const std::string& path) {
  Streams s;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return s;
  }
  avformat_find_stream_info(format, nullptr);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* st = format->streams[i];
    const double seconds = static_cast<double>(st->duration) * av_q2d(st->time_base);
    if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      ++s.video;
      s.width = st->codecpar->width;
      s.height = st->codecpar->height;
      s.video_seconds = seconds;
    } else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      ++s.audio;
      s.audio_seconds = seconds;
    }
  }
  avformat_close_input(&format);
  return s;
}

// Three seconds of villages with the video and a shot at 2.5 s, with or
// without the monitor's look; each recorded once for all the tests.
const Recording& ThreeSecondsWithVideo(bool monitor) {
  if (monitor) {
    static const Recording r =
        Record("villages", {"--until", "3s", "--video", "--shot", "2500ms", "--monitor"});
    return r;
  }
  static const Recording r = Record("villages", {"--until", "3s", "--video", "--shot", "2500ms"});
  return r;
}

TEST(Video, RecordWithVideoWritesTheRunAsLongAsItLasted) {
  const Recording& r = ThreeSecondsWithVideo(false);
  EXPECT_EQ(r.exit_code, 124);
  const Streams s = ReadStreams(r.dir + "/video.mp4");
  EXPECT_EQ(s.video, 1);
  EXPECT_EQ(s.audio, 1);
  EXPECT_EQ(s.width, 960);
  EXPECT_EQ(s.height, 720);
  EXPECT_NEAR(s.video_seconds, 3.0, 1.0 / 70) << "expected the video to last the 3 s run";
  EXPECT_NEAR(s.audio_seconds, 3.0, 0.05) << "expected the sound to last the 3 s run";
  for (const char* file : {"trace.jsonl", "final.png", "audio.wav"}) {
    EXPECT_TRUE(fs::exists(r.dir + "/" + file)) << "expected " << file << " beside the video";
  }
}

TEST(Video, EachFrameIsTheRecordedScreenAsTheScalerShowsIt) {
  // The mean difference of all channels allowed for the codec (measured:
  // 1.5 and 6.5). Under the monitor's look a bright and a dark row share
  // their colour in the video's 4:2:0 chroma, which costs the scan lines on
  // saturated colours some of their contrast.
  const struct {
    bool monitor;
    int width, height;
    double codec_error;
  } cases[] = {{false, 960, 720, 2.5}, {true, 1440, 1080, 8}};
  for (const auto& c : cases) {
    const Recording& r = ThreeSecondsWithVideo(c.monitor);
    const Png shot = ReadShot(r, 2500);
    pc::RgbImage native;
    native.Resize(shot.width, shot.height);
    native.rgb = shot.rgb;
    const pc::RgbImage expected =
        pc::ScaledPicture(native, {pc::ScaleFilter::kEven, c.monitor}, c.width, c.height);
    const pc::RgbImage frame = pc::test::DecodePictureAt(r.dir + "/video.mp4", 2.5);
    ASSERT_EQ(frame.width, c.width) << (c.monitor ? "with" : "without") << " the monitor's look";
    ASSERT_EQ(frame.height, c.height);
    const double error = pc::test::MeanDifference(frame, expected);
    EXPECT_LT(error, c.codec_error) << (c.monitor ? "with" : "without")
                                    << " the monitor's look: the frame at 2.5 s differs from "
                                       "the shot scaled by "
                                    << error << " on average";
  }
}

TEST(Video, NoAudioLeavesTheSoundFileOutAndTheVideoAsItIs) {
  const Recording& with_sound = ThreeSecondsWithVideo(false);
  const Recording r =
      Record("villages", {"--until", "3s", "--video", "--shot", "2500ms", "--no-audio"});
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_FALSE(fs::exists(r.dir + "/audio.wav"));
  EXPECT_TRUE(fs::exists(r.dir + "/trace.jsonl"));
  EXPECT_EQ(ReadStreams(r.dir + "/video.mp4").audio, 1) << "the video keeps its sound";
  EXPECT_TRUE(FileBytes(r.dir + "/video.mp4") == FileBytes(with_sound.dir + "/video.mp4"))
      << "the video is the one recorded with audio.wav";
}

TEST(Video, RecordWithoutVideoWritesNone) {
  const Recording r = Record("villages", {"--until", "1s"}, {{"CARTOONS_VIDEO", "1"}});
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_FALSE(fs::exists(r.dir + "/video.mp4"))
      << "only --video asks for a video, not an inherited CARTOONS_VIDEO";
}

}  // namespace
