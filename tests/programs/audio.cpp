/*
 * Loads a WAV file whole, walks its chunks to the samples, and measures spans of them by magnitude
 * and by zero crossings. Peak and PitchHz work on the Wav that ReadWav fills, and both turn
 * microseconds into sample indexes through SampleAt, so a span running past the recording stops at
 * its last sample.
 */
#include "audio.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// The sample index of a time, clamped to the samples.
std::size_t SampleAt(const Wav& wav, long long us) {
  // Multiplying before dividing keeps short times from becoming 0: at 44100 samples a second, 500
  // us gives 22050000 / 1000000 = 22.
  const long long i = us * wav.rate / 1000000;
  return static_cast<std::size_t>(
      std::clamp<long long>(i, 0, static_cast<long long>(wav.samples.size())));
}

}  // namespace

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  // The cast stops bytes from 0x80 up from sign-extending over the higher ones.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error(path + " is not a WAV file");
  }
  Wav wav;
  bool format_seen = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = U32At(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap.
    if (size > b.size() - body) throw std::runtime_error(path + ": chunk " + id + " cut short");
    if (id == "fmt ") {
      if (size < 16 || U16(b, body) != 1 || U16(b, body + 2) != 1 || U16(b, body + 14) != 16) {
        throw std::runtime_error(path + " is not 16-bit mono PCM");
      }
      wav.rate = static_cast<int>(U32At(b, body + 4));
      format_seen = true;
    } else if (id == "data") {
      if (!format_seen) throw std::runtime_error(path + ": data before the format");
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
      }
      return wav;
    }
    // An odd-sized chunk is followed by a pad byte that size leaves out: size 5 moves at by 8 + 5
    // + 1 = 14.
    at = body + size + (size & 1);
  }
  throw std::runtime_error(path + " has no data");
}

int Peak(const Wav& wav, long long from_us, long long to_us) {
  int peak = 0;
  for (std::size_t i = SampleAt(wav, from_us); i < SampleAt(wav, to_us); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
  }
  return peak;
}

double PitchHz(const Wav& wav, long long from_us, long long to_us) {
  std::size_t first = 0, last = 0, rising = 0;
  // Starts at 1 or later because each step reads sample i - 1.
  for (std::size_t i = std::max<std::size_t>(SampleAt(wav, from_us), 1); i < SampleAt(wav, to_us);
       ++i) {
    if (wav.samples[i - 1] < 0 && wav.samples[i] >= 0) {
      if (rising++ == 0) first = i;
      last = i;
    }
  }
  if (rising < 2) return 0;
  // Crossings at samples 100, 200 and 300 span two periods: 2 * 44100 / 200 = 441 Hz.
  return static_cast<double>(rising - 1) * wav.rate / static_cast<double>(last - first);
}
