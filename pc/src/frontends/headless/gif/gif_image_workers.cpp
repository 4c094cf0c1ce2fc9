/*
 * Encodes images on several threads and hands the results back in the order submitted. Submit
 * deals images out in turn and TakeOldest collects in the same turn, so no sorting is needed: with
 * 3 workers, image 4 goes to worker 1 and is taken from there. One mutex and one condition
 * variable serve all the queues.
 */
#include "frontends/headless/gif/gif_image_workers.h"

#include <algorithm>
#include <new>
#include <utility>

namespace pc {

Expected<std::unique_ptr<GifImageWorkers>> GifImageWorkers::Start(
    int count, int width, int height, const std::vector<GifColor>& global) {
  std::unique_ptr<GifImageWorkers> pool(new GifImageWorkers());
  for (int i = 0; i < std::max(1, count); ++i) {
    Expected<std::unique_ptr<GifImageEncoder>> encoder =
        GifImageEncoder::Open(width, height, global);
    if (!encoder) return encoder.error();
    auto worker = std::make_unique<Worker>();
    worker->encoder = std::move(*encoder);
    pool->workers_.push_back(std::move(worker));
  }
  // Threads start only once every encoder has opened, so an early error return leaves none to
  // stop.
  for (const std::unique_ptr<Worker>& worker : pool->workers_) {
    Worker* w = worker.get();
    GifImageWorkers* p = pool.get();
    w->thread = std::thread([p, w] { p->Work(*w); });
  }
  return pool;
}

GifImageWorkers::~GifImageWorkers() {
  {
    // Set under the mutex, so a worker between its check and its wait cannot miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (const std::unique_ptr<Worker>& worker : workers_) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void GifImageWorkers::Submit(GifImage image) {
  {
    std::lock_guard lock(mutex_);
    workers_[submitted_ % workers_.size()]->images.push_back(std::move(image));
    ++submitted_;
  }
  changed_.notify_all();
}

Expected<std::vector<std::uint8_t>> GifImageWorkers::TakeOldest() {
  Worker& worker = *workers_[taken_ % workers_.size()];
  std::unique_lock lock(mutex_);
  // Waits without end unless an image was submitted that has not been taken yet.
  changed_.wait(lock, [&] { return !worker.encoded.empty(); });
  Expected<std::vector<std::uint8_t>> bytes = std::move(worker.encoded.front());
  worker.encoded.pop_front();
  ++taken_;
  return bytes;
}

void GifImageWorkers::Work(Worker& worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !worker.images.empty() || stopping_; });
    // Images still queued are dropped.
    if (stopping_) return;
    GifImage image = std::move(worker.images.front());
    worker.images.pop_front();
    lock.unlock();
    // Stays in place if Encode throws bad_alloc, so each image encoded still yields one result and
    // the turns stay aligned.
    Expected<std::vector<std::uint8_t>> bytes = Invalid("out of memory");
    try {
      bytes = worker.encoder->Encode(image);
    } catch (const std::bad_alloc&) {
    }
    lock.lock();
    worker.encoded.push_back(std::move(bytes));
    changed_.notify_all();
  }
}

}  // namespace pc
