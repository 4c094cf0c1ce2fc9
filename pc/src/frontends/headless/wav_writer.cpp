/*
 * Writes a 44-byte header with zero sizes, appends samples while counting their bytes, then goes
 * back to fill in both sizes. The constructor, Write and Finish must run in that order on one
 * stream whose position 0 is the file's start, since Finish seeks to fixed offsets.
 */
#include "frontends/headless/wav_writer.h"

#include <array>

namespace pc {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
// The RIFF size leaves out the file's first 8 bytes, so data plus 36 must fit in 32 bits: at most
// 4294967259 bytes.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes + 8;

void PutU16(std::ostream& out, std::uint16_t v) {
  const std::array<char, 2> b = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b.data(), b.size());
}

void PutU32(std::ostream& out, std::uint32_t v) {
  const std::array<char, 4> b = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  out.write(b.data(), b.size());
}

}  // namespace

WavWriter::WavWriter(std::ostream& out, int rate) : out_(out) {
  const auto r = static_cast<std::uint32_t>(rate);
  out_.write("RIFF", 4);
  PutU32(out_, 0);  // RIFF size, patched by Finish
  out_.write("WAVEfmt ", 8);
  PutU32(out_, 16);     // fmt chunk size
  PutU16(out_, 1);      // PCM
  PutU16(out_, 1);      // mono
  PutU32(out_, r);      // sample rate
  PutU32(out_, r * 2);  // bytes per second
  PutU16(out_, 2);      // bytes per sample frame
  PutU16(out_, 16);     // bits per sample
  out_.write("data", 4);
  PutU32(out_, 0);  // data size, patched by Finish
}

void WavWriter::Write(const std::vector<std::int16_t>& samples) {
  std::size_t count = samples.size();
  if (data_bytes_ + 2 * count > kMaxDataBytes) {
    // Rounds down to whole samples, so the total stops at 4294967258 bytes and later calls add
    // nothing.
    count = static_cast<std::size_t>((kMaxDataBytes - data_bytes_) / 2);
    truncated_ = true;
  }
  // Little-endian bytes whatever the host's order.
  std::vector<char> bytes(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<std::uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<char>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  data_bytes_ += bytes.size();
}

Expected<Done> WavWriter::Finish() {
  const auto data = static_cast<std::uint32_t>(data_bytes_);
  out_.seekp(4);
  // With 100 samples, data is 200 and this field gets 236.
  PutU32(out_, data + kHeaderBytes - 8);
  out_.seekp(40);
  PutU32(out_, data);
  out_.seekp(0, std::ios::end);
  out_.flush();
  // A failed stream stays failed, so this one check also covers the earlier writes and seeks.
  if (!out_) return Invalid("writing the WAV file failed");
  if (truncated_) return Invalid("the audio is longer than a WAV file can hold; it was cut off");
  return Done{};
}

}  // namespace pc
