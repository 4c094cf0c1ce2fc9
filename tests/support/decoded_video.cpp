/*
 * Decodes a video from its start with libavformat and libavcodec until a frame is stamped later
 * than the asked moment. Each frame up to then is converted to RGB over the previous one, so the
 * last conversion left standing is the picture on view. The comparison of two pictures needs no
 * decoder and works on their RGB bytes alone.
 */
#include "decoded_video.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pc::test {
namespace {

std::uint8_t Clamp(double v) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

RgbImage ToRgb(const AVFrame& f) {
  RgbImage out;
  out.Resize(f.width, f.height);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      // The planes are read as 8-bit 4:2:0: four pixels in a 2 x 2 block share one chroma sample,
      // so pixel (5, 3) takes chroma (2, 1). Limited-range white, 235, gives 219 * 1.1644, which
      // rounds to 255.
      const double luma = f.data[0][y * f.linesize[0] + x] - 16.0;
      const double cb = f.data[1][(y / 2) * f.linesize[1] + x / 2] - 128.0;
      const double cr = f.data[2][(y / 2) * f.linesize[2] + x / 2] - 128.0;
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * f.width + x) * 3];
      p[0] = Clamp(1.1644 * luma + 1.7927 * cr);
      p[1] = Clamp(1.1644 * luma - 0.2132 * cb - 0.5329 * cr);
      p[2] = Clamp(1.1644 * luma + 2.1124 * cb);
    }
  }
  return out;
}

}  // namespace

RgbImage DecodePictureAt(const std::string& path, double seconds) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  avformat_find_stream_info(format, nullptr);
  const int v = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (v < 0) {
    ADD_FAILURE() << path << " has no video stream";
    avformat_close_input(&format);
    return {};
  }
  const AVStream* stream = format->streams[v];
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  avcodec_parameters_to_context(codec, stream->codecpar);
  avcodec_open2(codec, decoder, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  RgbImage shown;
  bool past = false;
  const auto drain = [&] {
    while (!past && avcodec_receive_frame(codec, frame) == 0) {
      const double t =
          static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
      // The small tolerance keeps a frame stamped exactly at the asked time from being lost to
      // rounding in the time base product.
      if (t <= seconds + 1e-6) {
        shown = ToRgb(*frame);
      } else {
        past = true;
      }
      av_frame_unref(frame);
    }
  };
  while (!past && av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == v) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    drain();
  }
  // A null packet tells the decoder that input has ended, so it releases the frames it still holds
  // back; without it the last pictures of a file could be missed.
  avcodec_send_packet(codec, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  if (shown.width == 0) ADD_FAILURE() << path << " shows no picture at " << seconds << " s";
  return shown;
}

double MeanDifference(const RgbImage& a, const RgbImage& b) {
  // Two empty pictures also count as wholly different, which avoids a division by zero.
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / static_cast<double>(a.rgb.size());
}

}  // namespace pc::test
