/*
 * Passes pictures and samples to a wrapped sink on a worker thread, so that the caller waits only
 * while the queue is full. Items travel through queue_ to Work and return through spares_, which
 * lets their buffers be reused. One mutex guards both lists and the flags, and changed_ wakes
 * either side. Finish comes last, as Push refuses items after it.
 */
#include "frontends/headless/background_sink.h"

#include <utility>

namespace pc {
namespace {

// Enough to even out a burst of pictures; each holds a native picture.
constexpr std::size_t kQueueLength = 4;

}  // namespace

BackgroundSink::BackgroundSink(std::unique_ptr<VideoSink> sink)
    : sink_(std::move(sink)), worker_([this] { Work(); }) {}

BackgroundSink::~BackgroundSink() {
  Stop(true);
}

const std::string& BackgroundSink::error() const {
  return error_;
}

BackgroundSink::Item BackgroundSink::TakeSpare() {
  std::unique_lock lock(mutex_);
  // With four items queued this waits for the worker to take one. A failure ends the wait too, and
  // Push then returns false.
  changed_.wait(lock, [this] { return queue_.size() < kQueueLength || failed_; });
  if (spares_.empty()) return {};
  Item item = std::move(spares_.back());
  spares_.pop_back();
  return item;
}

bool BackgroundSink::Push(Item item) {
  {
    std::lock_guard lock(mutex_);
    if (failed_ || stopping_) return false;
    queue_.push_back(std::move(item));
  }
  changed_.notify_all();
  return true;
}

bool BackgroundSink::AddPicture(Micros t, const RgbImage& picture) {
  Item item = TakeSpare();
  item.is_picture = true;
  item.t = t;
  item.picture.width = picture.width;
  item.picture.height = picture.height;
  item.picture.rgb.assign(picture.rgb.begin(), picture.rgb.end());
  return Push(std::move(item));
}

bool BackgroundSink::AddSamples(const std::vector<std::int16_t>& samples) {
  Item item = TakeSpare();
  item.is_picture = false;
  item.samples.assign(samples.begin(), samples.end());
  return Push(std::move(item));
}

void BackgroundSink::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    // Stopping alone does not end the loop: items still queued are written first, which Finish
    // relies on.
    if (queue_.empty()) return;
    Item item = std::move(queue_.front());
    queue_.pop_front();
    // The sink runs unlocked, so the caller can queue more meanwhile.
    lock.unlock();
    const bool ok =
        item.is_picture ? sink_->AddPicture(item.t, item.picture) : sink_->AddSamples(item.samples);
    lock.lock();
    spares_.push_back(std::move(item));
    if (!ok && !failed_) {
      error_ = sink_->error();
      failed_ = true;
      queue_.clear();
    }
    changed_.notify_all();
  }
}

void BackgroundSink::Stop(bool drop_queued) {
  {
    std::lock_guard lock(mutex_);
    if (drop_queued) queue_.clear();
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

Expected<Done> BackgroundSink::Finish(Micros t) {
  Stop(false);
  // The worker has been joined, so failed_, error_ and the sink are read without the lock.
  if (failed_) return Invalid(error_);
  return sink_->Finish(t);
}

}  // namespace pc
