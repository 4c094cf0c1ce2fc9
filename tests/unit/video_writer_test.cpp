// VideoWriter: the file holds one 960 x 720 video stream and one AAC stream,
// a frame only where the picture changed, stamped with its time, the last
// lasting until the end, pictures of any native size scaled to the full
// frame; its index comes first and a keyframe every 2 s of frames; a failed
// write is reported, not crashed on.
#include "frontends/headless/mp4/video_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>

#include "decoded_video.h"
#include "frontends/headless/fd_streambuf.h"
#include "frontends/headless/output_file.h"
#include "picture/scaler.h"
#include "temp_dir_test.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pc::Done;
using pc::Expected;
using pc::Micros;
using pc::RgbImage;
using pc::VideoWriter;
using Rgb = std::array<int, 3>;

constexpr int kRate = 44100;

// A picture in four quadrants of distinct colours, so flips, swapped
// channels and wrong scaling all show.
RgbImage Quadrants(int w, int h, const std::array<Rgb, 4>& colors) {
  RgbImage image;
  image.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb& c = colors[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
      for (int i = 0; i < 3; ++i) image.rgb[(static_cast<std::size_t>(y) * w + x) * 3 + i] = c[i];
    }
  }
  return image;
}

struct DecodedFrame {
  double t = 0;                // seconds
  std::array<Rgb, 4> centres;  // of the four quadrants of the output frame
};

struct Probe {
  int video_streams = 0, audio_streams = 0;
  int width = 0, height = 0;
  double video_seconds = 0, audio_seconds = 0;
  int sample_rate = 0, channels = 0;
  std::vector<DecodedFrame> frames;
  double audio_rms = 0;  // of the decoded sound, full scale 1
};

int Clamp(double v) {
  return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// BT.709 limited range back to RGB.
Rgb PixelOf(const AVFrame& f, int x, int y) {
  const double luma = f.data[0][y * f.linesize[0] + x] - 16.0;
  const double cb = f.data[1][(y / 2) * f.linesize[1] + x / 2] - 128.0;
  const double cr = f.data[2][(y / 2) * f.linesize[2] + x / 2] - 128.0;
  return {Clamp(1.1644 * luma + 1.7927 * cr), Clamp(1.1644 * luma - 0.2132 * cb - 0.5329 * cr),
          Clamp(1.1644 * luma + 2.1124 * cb)};
}

void Drain(AVCodecContext* codec, AVFrame* frame, const AVStream& stream, Probe& probe) {
  while (avcodec_receive_frame(codec, frame) == 0) {
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
      EXPECT_EQ(frame->format, AV_PIX_FMT_YUV420P);
      DecodedFrame d;
      d.t = static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream.time_base);
      const int w = frame->width, h = frame->height;
      d.centres = {PixelOf(*frame, w / 4, h / 4), PixelOf(*frame, 3 * w / 4, h / 4),
                   PixelOf(*frame, w / 4, 3 * h / 4), PixelOf(*frame, 3 * w / 4, 3 * h / 4)};
      probe.frames.push_back(d);
    } else {
      const auto* samples = reinterpret_cast<const float*>(frame->data[0]);
      for (int i = 0; i < frame->nb_samples; ++i) probe.audio_rms += samples[i] * samples[i];
      probe.audio_seconds += static_cast<double>(frame->nb_samples) / frame->sample_rate;
    }
    av_frame_unref(frame);
  }
}

// Reads the file back: its streams, and every frame and sample decoded.
Probe ProbeFile(const std::string& path) {
  Probe probe;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return probe;
  }
  avformat_find_stream_info(format, nullptr);
  std::vector<AVCodecContext*> codecs(format->nb_streams, nullptr);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* s = format->streams[i];
    const AVCodecParameters* par = s->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
      ++probe.video_streams;
      probe.width = par->width;
      probe.height = par->height;
      probe.video_seconds = static_cast<double>(s->duration) * av_q2d(s->time_base);
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
      ++probe.audio_streams;
      probe.sample_rate = par->sample_rate;
      probe.channels = par->ch_layout.nb_channels;
      EXPECT_EQ(par->codec_id, AV_CODEC_ID_AAC);
    }
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    codecs[i] = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codecs[i], par);
    avcodec_open2(codecs[i], decoder, nullptr);
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  while (av_read_frame(format, packet) >= 0) {
    const int i = packet->stream_index;
    avcodec_send_packet(codecs[i], packet);
    Drain(codecs[i], frame, *format->streams[i], probe);
    av_packet_unref(packet);
  }
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    avcodec_send_packet(codecs[i], nullptr);
    Drain(codecs[i], frame, *format->streams[i], probe);
    avcodec_free_context(&codecs[i]);
  }
  if (probe.audio_seconds > 0) {
    probe.audio_rms = std::sqrt(probe.audio_rms / (probe.audio_seconds * probe.sample_rate));
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avformat_close_input(&format);
  return probe;
}

class VideoWriterTest : public pc::test::TempDirTest {
 protected:
  std::string TempPath(const std::string& name) const { return (dir_ / name).string(); }
};

void ExpectNear(const Rgb& got, const Rgb& expected, const std::string& where) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], expected[i], 12)
        << where << ": expected (" << expected[0] << ", " << expected[1] << ", " << expected[2]
        << "), got (" << got[0] << ", " << got[1] << ", " << got[2] << ")";
  }
}

constexpr Rgb kRed{170, 0, 0}, kGreen{0, 170, 0}, kBlue{85, 85, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 85}, kBlack{0, 0, 0}, kCyan{0, 170, 170};

// A writer into `out`, or null after a failure saying why.
std::unique_ptr<VideoWriter> OpenVideo(std::iostream& out) {
  Expected<std::unique_ptr<VideoWriter>> video = VideoWriter::Open(out, kRate, {});
  EXPECT_TRUE(video) << video.error().message;
  return video ? std::move(*video) : nullptr;
}

TEST_F(VideoWriterTest, EncodesChangedPicturesOfAnySizeAtTheirTimesUntilTheEnd) {
  const std::string path = TempPath("pictures.mp4");
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  auto video = OpenVideo(out);
  ASSERT_NE(video, nullptr);

  const struct {
    Micros t;
    RgbImage picture;
  } pictures[] = {
      {0, Quadrants(640, 350, {kRed, kGreen, kBlue, kWhite})},
      {500000, Quadrants(720, 400, {kYellow, kBlack, kCyan, kRed})},
      {700000, Quadrants(720, 400, {kYellow, kBlack, kCyan, kRed})},     // unchanged: no frame
      {1000200, Quadrants(640, 480, {kWhite, kWhite, kWhite, kWhite})},  // replaced at once
      {1000400, Quadrants(640, 200, {kBlue, kRed, kWhite, kGreen})},
      {1200000, Quadrants(640, 200, {kBlue, kRed, kYellow, kCyan})},  // the lower half changes
  };
  // A square wave at a quarter of full scale, added in uneven pieces.
  std::vector<std::int16_t> sound;
  for (int i = 0; i < kRate * 3 / 2; ++i) sound.push_back((i / 50) % 2 ? 8192 : -8192);
  for (const auto& p : pictures) ASSERT_TRUE(video->AddPicture(p.t, p.picture)) << video->error();
  for (std::size_t at = 0; at < sound.size(); at += 7000) {
    const auto end = sound.begin() + static_cast<std::ptrdiff_t>(std::min(at + 7000, sound.size()));
    ASSERT_TRUE(video->AddSamples({sound.begin() + static_cast<std::ptrdiff_t>(at), end}));
  }
  const Expected<Done> finished = video->Finish(1500000);
  ASSERT_TRUE(finished) << finished.error().message;
  video.reset();
  out.close();

  const Probe probe = ProbeFile(path);
  EXPECT_EQ(probe.video_streams, 1);
  EXPECT_EQ(probe.audio_streams, 1);
  EXPECT_EQ(probe.width, 960);
  EXPECT_EQ(probe.height, 720);
  EXPECT_NEAR(probe.video_seconds, 1.5, 1.0 / 70) << "the last frame lasts until the end";
  EXPECT_EQ(probe.sample_rate, kRate);
  EXPECT_EQ(probe.channels, 1);
  EXPECT_NEAR(probe.audio_seconds, 1.5, 0.05);
  EXPECT_NEAR(probe.audio_rms, 0.25, 0.03);

  const struct {
    double t;
    std::array<Rgb, 4> centres;
  } expected[] = {
      {0.0, {kRed, kGreen, kBlue, kWhite}},
      {0.5, {kYellow, kBlack, kCyan, kRed}},
      {1.0, {kBlue, kRed, kWhite, kGreen}},
      {1.2, {kBlue, kRed, kYellow, kCyan}},
  };
  ASSERT_EQ(probe.frames.size(), std::size(expected)) << "expected a frame per changed picture";
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(probe.frames[i].t, expected[i].t, 0.001) << "frame " << i;
    for (int q = 0; q < 4; ++q) {
      ExpectNear(probe.frames[i].centres[q], expected[i].centres[q],
                 "frame " + std::to_string(i) + " quadrant " + std::to_string(q));
    }
  }
}

TEST_F(VideoWriterTest, EachFrameIsThePictureAsTheScalerShowsIt) {
  // Columns of one native pixel alternating black and white on the left, a
  // yellow block on blue on the right: the two filters differ on every
  // column of the stripes, the monitor's look on every row.
  RgbImage picture = Quadrants(640, 350, {kBlue, kBlue, kBlue, kBlue});
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c =
          x < 320 ? (x % 2 ? kBlack : kWhite) : (y > 100 && y < 250 && x > 400 ? kYellow : kBlue);
      for (int i = 0; i < 3; ++i)
        picture.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3 + i] = c[i];
    }
  }
  const pc::PictureLook even{}, nearest{pc::ScaleFilter::kNearest, false},
      monitor{pc::ScaleFilter::kEven, true};
  // The codec's error (measured: 3.4, 1.5 and 9.1): the stripes are the
  // hardest case for the encoder, and under the monitor's look a bright and a
  // dark row share their colour in the 4:2:0 chroma.
  const struct {
    const char* name;
    pc::PictureLook look, other;
    int w, h;
    double codec_error;  // mean over all channels
  } cases[] = {{"even", even, nearest, 960, 720, 5},
               {"nearest", nearest, even, 960, 720, 5},
               {"monitor", monitor, even, 1440, 1080, 12}};
  for (const auto& c : cases) {
    const std::string path = TempPath(std::string(c.name) + ".mp4");
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    Expected<std::unique_ptr<VideoWriter>> video = VideoWriter::Open(out, kRate, c.look);
    ASSERT_TRUE(video) << video.error().message;
    EXPECT_EQ(pc::VideoFrameWidth(c.look), c.w);
    EXPECT_EQ(pc::VideoFrameHeight(c.look), c.h);
    ASSERT_TRUE((*video)->AddPicture(0, picture));
    const Expected<Done> finished = (*video)->Finish(100000);
    ASSERT_TRUE(finished) << finished.error().message;
    video->reset();
    out.close();
    const RgbImage decoded = pc::test::DecodePictureAt(path, 0);
    ASSERT_EQ(decoded.width, c.w) << c.name;
    ASSERT_EQ(decoded.height, c.h) << c.name;
    const double error =
        pc::test::MeanDifference(decoded, pc::ScaledPicture(picture, c.look, c.w, c.h));
    const double other =
        pc::test::MeanDifference(decoded, pc::ScaledPicture(picture, c.other, c.w, c.h));
    EXPECT_LT(error, c.codec_error)
        << c.name << ": expected the scaler's picture within the codec's error";
    EXPECT_GT(other, error * 2) << c.name << ": expected it unlike the picture of another look";
  }
}

// The file's top-level boxes in order: "ftyp", "moov", ...
std::vector<std::string> TopLevelBoxes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> boxes;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    std::uint64_t size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    boxes.push_back(bytes.substr(at + 4, 4));
    if (size < 8) break;
    at += size;
  }
  return boxes;
}

// The times of the video's packets, in seconds, and whether each is a
// keyframe.
std::vector<std::pair<double, bool>> VideoPackets(const std::string& path) {
  std::vector<std::pair<double, bool>> packets;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return packets;
  }
  AVPacket* packet = av_packet_alloc();
  while (av_read_frame(format, packet) >= 0) {
    const AVStream& stream = *format->streams[packet->stream_index];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      packets.emplace_back(static_cast<double>(packet->pts) * av_q2d(stream.time_base),
                           (packet->flags & AV_PKT_FLAG_KEY) != 0);
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&format);
  return packets;
}

TEST_F(VideoWriterTest, TheIndexComesFirstAndAKeyframeEveryTwoSecondsOfFrames) {
  // Through an output file, as the recorder writes it: a picture at every
  // retrace of 70 Hz for 3 s, then one every half second for 30 s.
  const fs::path path = dir_ / "video.mp4";
  auto file = pc::OutputFile::Create(path);
  ASSERT_TRUE(file) << file.error().message;
  auto video = OpenVideo((*file)->stream());
  ASSERT_NE(video, nullptr);
  std::vector<Micros> times;
  for (int i = 0; i < 3 * 70; ++i) times.push_back(i * pc::kMicrosPerSecond / 70);
  for (Micros t = 3000000; t < 33000000; t += 500000) times.push_back(t);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const int shade = static_cast<int>(i % 50) * 5;
    ASSERT_TRUE(video->AddPicture(
        times[i], Quadrants(640, 350, {kRed, kGreen, kBlue, Rgb{shade, 0, 255 - shade}})))
        << video->error();
  }
  ASSERT_TRUE(video->AddSamples(std::vector<std::int16_t>(kRate * 33, 1000)));
  const Expected<Done> finished = video->Finish(33000000);
  ASSERT_TRUE(finished) << finished.error().message;
  video.reset();
  ASSERT_TRUE((*file)->Commit());

  const std::vector<std::string> boxes = TopLevelBoxes(path.string());
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_NE(moov, boxes.end());
  ASSERT_NE(mdat, boxes.end());
  EXPECT_LT(moov, mdat) << "expected the index before the media data";

  const std::vector<std::pair<double, bool>> packets = VideoPackets(path.string());
  ASSERT_EQ(packets.size(), times.size()) << "expected the whole video readable";
  std::vector<double> keyframes;
  int since_key = 0;
  for (const auto& [t, key] : packets) {
    if (key) {
      keyframes.push_back(t);
      since_key = 0;
    }
    ASSERT_FALSE(keyframes.empty()) << "expected the first frame a keyframe";
    EXPECT_TRUE(t - keyframes.back() < 2.0 || since_key < 140)
        << "frame at " << t << " s: the latest keyframe at " << keyframes.back();
    ++since_key;
  }
  // 0 and 2 s at 70 Hz; at two frames a second, 140 frames take longer than
  // the 30 s that follow.
  EXPECT_EQ(keyframes, (std::vector<double>{0.0, 2.0}));
  EXPECT_EQ(ProbeFile(path.string()).frames.size(), times.size());
}

// The bytes of a short video of changing pictures, encoded while this thread
// may run on the first `processors` processors only.
std::string EncodedOn(int processors, const fs::path& path) {
  cpu_set_t before, only;
  sched_getaffinity(0, sizeof before, &before);
  CPU_ZERO(&only);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < processors; ++cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &only);
      ++kept;
    }
  }
  sched_setaffinity(0, sizeof only, &only);
  {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    auto video = OpenVideo(out);
    for (int i = 0; video != nullptr && i < 30; ++i) {
      EXPECT_TRUE(video->AddPicture(
          i * 50000, Quadrants(640, 350, {kRed, kGreen, kBlue, Rgb{i * 8, 0, 255 - i * 8}})));
    }
    EXPECT_TRUE(video != nullptr && video->Finish(1600000));
  }
  sched_setaffinity(0, sizeof before, &before);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(VideoWriterTest, TheFileIsTheSameWhateverTheNumberOfProcessors) {
  cpu_set_t cpus;
  sched_getaffinity(0, sizeof cpus, &cpus);
  if (CPU_COUNT(&cpus) < 2) GTEST_SKIP() << "one processor here";
  const std::string one = EncodedOn(1, dir_ / "one.mp4");
  const std::string more = EncodedOn(CPU_COUNT(&cpus), dir_ / "more.mp4");
  ASSERT_FALSE(one.empty());
  EXPECT_TRUE(one == more) << "expected the encoder's threads to leave no trace in the file";
  EXPECT_EQ(one.find("x264 - core"), std::string::npos)
      << "expected the encoder's account of its settings left out";
  EXPECT_EQ(ProbeFile((dir_ / "more.mp4").string()).frames.size(), 30u);
}

TEST_F(VideoWriterTest, ReportsAFileThatCannotBeWritten) {
  // A device that takes no data: the failure surfaces by the end (the
  // finish, or the close that writes the last bytes out) at the latest, and
  // later calls do nothing.
  pc::FdStreamBuf full(open("/dev/full", O_WRONLY | O_CLOEXEC));
  std::iostream out(&full);
  auto video = OpenVideo(out);
  ASSERT_NE(video, nullptr);
  bool ok = true;
  for (int i = 0; ok && i < 40; ++i) {
    ok = video->AddPicture(i * 100000,
                           Quadrants(640, 350, {kRed, kGreen, kBlue, Rgb{i * 6, 0, 255 - i * 6}}));
  }
  Expected<Done> finished = video->Finish(4000000);
  if (finished) finished = full.Close();
  ASSERT_FALSE(finished);
  const std::string& error = finished.error().message;
  EXPECT_NE(error.find("No space left"), std::string::npos) << "got '" << error << "'";
  EXPECT_FALSE(video->AddPicture(5000000, Quadrants(640, 350, {kRed, kRed, kRed, kRed})));
}

}  // namespace
