// Streams 16-bit mono PCM into a WAV file: the header goes out first with
// empty sizes and is patched by Finish, so the stream must be seekable (a
// file, or a string stream in tests).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/expected.h"

namespace pc {

class WavWriter {
 public:
  WavWriter(std::ostream& out, int rate);

  // Appends samples. Past the 4 GiB a WAV file can hold, samples are dropped
  // and Finish reports it.
  void Write(const std::vector<std::int16_t>& samples);
  // Patches the sizes into the header; an error with the reason when the
  // stream failed or samples were dropped.
  Expected<Done> Finish();

  std::uint64_t samples_written() const { return data_bytes_ / 2; }

 private:
  std::ostream& out_;
  std::uint64_t data_bytes_ = 0;
  bool truncated_ = false;
};

}  // namespace pc
