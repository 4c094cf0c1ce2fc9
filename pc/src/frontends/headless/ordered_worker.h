// OrderedWorker: runs jobs on threads of its own and hands their results on
// in the order the jobs were submitted, so that what the results make (a
// file) is the same however many threads there are and however they are
// timed. The recorder's exports use it to encode beside the run.
//
//   OrderedWorker<Image, Bytes> worker(
//       {encode_on_a, encode_on_b},        // one run per thread, each with its own state
//       6,                                 // jobs under way at most
//       [&](Bytes& bytes) { return Write(bytes); });
//   Image image = worker.Spare();          // refilled, its buffers kept
//   if (!worker.Submit(std::move(image))) Report(worker.error());
//   if (Expected<Done> done = worker.Finish(); !done) Report(done.error().message);
//
// Order: thread i calls runs[i] only; a job goes to whichever thread is free,
// so with one thread the jobs also run in submission order. Each result is
// delivered (to `deliver`, when given) one at a time, in submission order, on
// one of the threads.
// Back-pressure: Submit waits while `most_under_way` jobs are submitted and
// not yet delivered.
// Errors: the first run or delivery that fails, first in submission order,
// stops the work: no later result is delivered and jobs not yet started are
// dropped. A run or a delivery that runs out of memory (throws bad_alloc)
// fails with "out of memory". The error is latched: Submit returns false
// from then on, error() says why, and Finish returns it.
// End: Finish waits until every job is delivered (or dropped after a
// failure) and ends the threads. A worker destroyed before Finish drops the
// jobs not yet started and waits for the runs under way, delivering nothing
// more.
// Spares: a job whose run is over is kept (up to most_under_way of them), and
// Spare() hands one back to be filled again; a run lets go of what the job
// must not keep.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/expected.h"

namespace pc {

template <typename Job, typename Result = Done>
class OrderedWorker {
 public:
  using Run = std::function<Expected<Result>(Job&)>;
  using Deliver = std::function<Expected<Done>(Result&)>;

  // One thread for each of `runs`.
  OrderedWorker(std::vector<Run> runs, std::size_t most_under_way, Deliver deliver = nullptr)
      : runs_(std::move(runs)),
        most_under_way_(std::max<std::size_t>(1, most_under_way)),
        deliver_(std::move(deliver)) {
    for (const Run& run : runs_) threads_.emplace_back([this, &run] { Work(run); });
  }
  ~OrderedWorker() { Stop(); }
  OrderedWorker(const OrderedWorker&) = delete;
  OrderedWorker& operator=(const OrderedWorker&) = delete;

  // A job to fill: a spare one, or a new one.
  Job Spare() {
    std::lock_guard lock(mutex_);
    if (spares_.empty()) return Job{};
    Job job = std::move(spares_.back());
    spares_.pop_back();
    return job;
  }

  bool Submit(Job job) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock,
                    [this] { return slots_.size() < most_under_way_ || failed_ || stopped_; });
      if (failed_ || stopped_) return false;
      slots_.push_back(Slot{std::move(job), std::nullopt});
    }
    changed_.notify_all();
    return true;
  }

  Expected<Done> Finish() {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return slots_.empty() && !delivering_; });
    }
    Stop();
    if (failed_) return error_;
    return Done{};
  }

  // Why the work stopped; empty while it goes on.
  const std::string& error() const { return error_.message; }

 private:
  struct Slot {
    Job job;
    std::optional<Expected<Result>> result;  // once run
  };

  void Work(const Run& run) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopped_ || next_start_ < first_ + slots_.size(); });
      if (stopped_) return;
      const std::size_t number = next_start_++;
      Job job = std::move(slots_[number - first_].job);
      lock.unlock();
      Expected<Result> result = OutOfMemoryAsError([&] { return run(job); });
      lock.lock();
      if (stopped_) return;
      if (spares_.size() < most_under_way_) spares_.push_back(std::move(job));
      if (number < first_) continue;  // dropped after a failure
      slots_[number - first_].result = std::move(result);
      DeliverReady(lock);
    }
  }

  // Delivers the oldest results while they are ready, unless another thread
  // is already at it.
  void DeliverReady(std::unique_lock<std::mutex>& lock) {
    while (!delivering_ && !failed_ && !stopped_ && !slots_.empty() &&
           slots_.front().result.has_value()) {
      Expected<Result> result = std::move(*slots_.front().result);
      slots_.pop_front();
      ++first_;
      delivering_ = true;
      lock.unlock();
      Expected<Done> delivered = Done{};
      if (!result) {
        delivered = result.error();
      } else if (deliver_) {
        delivered = OutOfMemoryAsError([&] { return deliver_(*result); });
      }
      lock.lock();
      delivering_ = false;
      if (!delivered) Fail(delivered.error());
      changed_.notify_all();
    }
  }

  // What `call` answers, or the error "out of memory" when it throws
  // bad_alloc: thrown on a worker's thread, it would end the process.
  template <typename Call>
  static auto OutOfMemoryAsError(Call call) -> decltype(call()) {
    try {
      return call();
    } catch (const std::bad_alloc&) {
      return Invalid("out of memory");
    }
  }

  void Fail(Error error) {
    failed_ = true;
    error_ = std::move(error);
    first_ += slots_.size();
    slots_.clear();
    next_start_ = first_;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

  const std::vector<Run> runs_;
  const std::size_t most_under_way_;
  const Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Slot> slots_;      // submitted and not yet delivered, oldest first
  std::size_t first_ = 0;       // the number of slots_.front() in submission order
  std::size_t next_start_ = 0;  // the number of the next job to run
  bool delivering_ = false;     // a thread is delivering, the lock let go
  bool failed_ = false;         // error_ is set
  bool stopped_ = false;        // Finish or the destructor
  Error error_;
  std::vector<Job> spares_;
  std::vector<std::thread> threads_;
};

}  // namespace pc
