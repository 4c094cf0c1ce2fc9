// A 640 x 480 page of 8-bit pixels seen both ways: as our Surface and as an
// OpenCV CV_8UC1 matrix over the very same bytes, so both sides draw on the
// same memory layout.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "raster/surface.h"

namespace bench {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

struct Page {
  Page() : bytes(static_cast<std::size_t>(kWidth) * kHeight, 0) {}
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  std::uint8_t* data() { return bytes.data(); }
  pc::raster::Surface surface() { return {bytes.data(), kWidth, kHeight}; }
  cv::Mat mat() { return cv::Mat(kHeight, kWidth, CV_8UC1, bytes.data()); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace bench
