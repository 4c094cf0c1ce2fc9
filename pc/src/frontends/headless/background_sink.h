// BackgroundSink: runs another VideoSink on a thread of its own, so that
// scaling and encoding overlap the run instead of holding it up. Pictures
// and samples are copied into a short queue and reach the sink in the order
// given; the sink's output is the same as when it is called directly.
//
//   auto video = std::make_unique<BackgroundSink>(std::move(sink));
//   video->AddPicture(t, picture);   // returns at once
//   video->Finish(end);              // waits for the queue, then finishes
//
// When the sink fails, later calls return false and error() says why (a
// failure shows at the next call after it happened). A BackgroundSink
// destroyed before Finish drops what is queued and destroys the sink
// unfinished.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/headless/video_sink.h"

namespace pc {

class BackgroundSink : public VideoSink {
 public:
  explicit BackgroundSink(std::unique_ptr<VideoSink> sink);
  ~BackgroundSink() override;
  BackgroundSink(const BackgroundSink&) = delete;
  BackgroundSink& operator=(const BackgroundSink&) = delete;

  bool AddPicture(Micros t, const RgbImage& picture) override;
  bool AddSamples(const std::vector<std::int16_t>& samples) override;
  Expected<Done> Finish(Micros t) override;
  const std::string& error() const override;

 private:
  struct Item {
    bool is_picture = false;
    Micros t = 0;
    RgbImage picture;
    std::vector<std::int16_t> samples;
  };

  // Waits for room, then takes a spare item to fill (its buffers reused).
  Item TakeSpare();
  bool Push(Item item);
  void Work();
  void Stop(bool drop_queued);

  std::unique_ptr<VideoSink> sink_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::vector<Item> spares_;
  bool stopping_ = false;
  bool failed_ = false;
  std::string error_;  // set once, before failed_
  std::thread worker_;
};

}  // namespace pc
