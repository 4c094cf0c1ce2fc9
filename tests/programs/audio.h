// Program-test helpers for a recording's audio.wav: the samples, and what a
// span of them sounds like.
//
//   const Wav wav = ReadWav(r.dir + "/audio.wav");
//   EXPECT_EQ(Peak(wav, 17'700'000, 17'800'000), 0);         // silence
//   EXPECT_NEAR(PitchHz(wav, 13'000'000, 13'050'000), 989, 25);
//
// Spans are given in virtual microseconds, from `from` up to `to`.
// ReadWav throws std::runtime_error with the reason on a file that is not a
// 16-bit mono PCM WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Wav {
  int rate = 0;
  std::vector<std::int16_t> samples;
};

Wav ReadWav(const std::string& path);

// The little-endian 32-bit number at byte `at` of `bytes`, as a WAV file's
// header holds its sizes.
std::uint32_t U32At(const std::string& bytes, std::size_t at);

// The largest magnitude of a sample in the span; 0 is silence.
int Peak(const Wav& wav, long long from_us, long long to_us);

// The pitch of the span from its rising zero crossings: their count less one
// over the time from the first to the last; 0 with fewer than two.
double PitchHz(const Wav& wav, long long from_us, long long to_us);
