// GifImageWorkers: encodes a GIF's images on threads of their own, several
// at once, and gives their bytes back in the order the images came: the
// colour lookups and the LZW compression of one frame no longer wait for
// those of the frame before. Each thread has its own GifImageEncoder and
// takes every n-th image, so the bytes are the same whatever the number of
// threads, and the same as one encoder's.
//
//   auto workers = GifImageWorkers::Start(3, 640, 480, global_colors);
//   (*workers)->Submit(std::move(image));
//   Expected<std::vector<std::uint8_t>> bytes = (*workers)->TakeOldest();
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/expected.h"
#include "frontends/headless/gif/gif_image.h"

namespace pc {

class GifImageWorkers {
 public:
  // `count` threads, at least one, for images of a file of width x height
  // pixels with the global colour table `global`.
  static Expected<std::unique_ptr<GifImageWorkers>> Start(int count, int width, int height,
                                                          const std::vector<GifColor>& global);
  // Stops the threads; images not taken are dropped.
  ~GifImageWorkers();
  GifImageWorkers(const GifImageWorkers&) = delete;
  GifImageWorkers& operator=(const GifImageWorkers&) = delete;

  void Submit(GifImage image);
  // Images submitted and not yet taken.
  std::size_t waiting() const { return submitted_ - taken_; }
  // The bytes of the oldest image not yet taken, once encoded; there must
  // be one.
  Expected<std::vector<std::uint8_t>> TakeOldest();

 private:
  // One thread's encoder and queues.
  struct Worker {
    std::unique_ptr<GifImageEncoder> encoder;
    std::deque<GifImage> images;
    std::deque<Expected<std::vector<std::uint8_t>>> encoded;
    std::thread thread;
  };

  GifImageWorkers() = default;
  void Work(Worker& worker);

  std::vector<std::unique_ptr<Worker>> workers_;
  std::size_t submitted_ = 0;
  std::size_t taken_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
};

}  // namespace pc
