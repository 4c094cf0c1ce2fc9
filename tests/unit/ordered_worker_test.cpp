// OrderedWorker: results come in submission order however the runs finish,
// each thread keeps to its own run, Submit waits while enough are under way,
// the first failure in submission order stops the rest and is reported (out
// of memory in a run or a delivery among them), and a worker dropped in the middle runs and
// delivers nothing more.
#include "frontends/headless/ordered_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace pc {
namespace {

using namespace std::chrono_literals;

// A flag that threads wait for.
class Gate {
 public:
  // The flag changes under the mutex, so a waiter either sees it open or is already asleep when
  // the notification comes. The gate never closes again: later waits return at once.
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // The predicate covers both a gate opened before the wait and a spurious wakeup.
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// What the runs saw, from any thread.
struct Log {
  void Ran(int job) {
    std::lock_guard lock(mutex);
    runs.push_back(job);
  }
  // Returns a copy, so the caller can inspect it while other threads go on appending.
  std::vector<int> Runs() {
    std::lock_guard lock(mutex);
    return runs;
  }
  std::mutex mutex;
  std::vector<int> runs;
  std::vector<int> delivered;  // deliveries never overlap
};

using Worker = OrderedWorker<int, int>;

// Job 0 is held until jobs 1 and 2 have run, which forces results to finish out of order. That
// needs a second run free to take them and a limit that admits them while job 0 is stuck; three
// runs and a limit of 6 give both.
TEST(OrderedWorker, DeliversInSubmissionOrderWhateverOrderTheRunsFinishIn) {
  Log log;
  Gate first_may_end;
  std::atomic<int> after_first_done = 0;
  std::mutex threads_mutex;
  std::map<int, std::thread::id> thread_of_run;
  std::vector<Worker::Run> runs;
  for (int r = 0; r < 3; ++r) {
    // r is captured by value because each run must keep its own number after the loop moves on.
    runs.push_back([&, r](int& job) -> Expected<int> {
      {
        std::lock_guard lock(threads_mutex);
        // emplace leaves an existing entry alone, so the first call records the thread and later
        // calls compare against it.
        const auto [at, added] = thread_of_run.emplace(r, std::this_thread::get_id());
        EXPECT_EQ(at->second, std::this_thread::get_id()) << "run " << r << " on another thread";
      }
      if (job == 0) first_may_end.Wait();
      // Logged before the counter below is raised, so jobs 1 and 2 are both in the log before job
      // 0 can get past the gate.
      log.Ran(job);
      if (job == 1 || job == 2) {
        if (++after_first_done == 2) first_may_end.Open();
      }
      return job * 10;
    });
  }
  Worker worker(runs, 6, [&](int& result) -> Expected<Done> {
    log.delivered.push_back(result);
    return Done{};
  });
  std::vector<int> expected;
  for (int job = 0; job < 20; ++job) {
    ASSERT_TRUE(worker.Submit(job));
    expected.push_back(job * 10);
  }
  ASSERT_TRUE(worker.Finish());
  EXPECT_EQ(log.delivered, expected);
  const std::vector<int> ran = log.Runs();
  ASSERT_EQ(ran.size(), 20u);
  EXPECT_NE(ran.front(), 0) << "expected the first job to end after later ones";
}

TEST(OrderedWorker, SubmitWaitsWhileEnoughAreUnderWay) {
  Gate runs_may_end;
  std::atomic<bool> first_started = false;
  std::atomic<int> submitted = 0;
  Worker worker({[&](int&) -> Expected<int> {
                  first_started = true;
                  runs_may_end.Wait();
                  return 0;
                }},
                2);
  // Submitting needs its own thread: the third Submit blocks until the gate opens, and this thread
  // is the one that opens it.
  std::thread submitter([&] {
    for (int job = 0; job < 5; ++job) {
      if (worker.Submit(job)) ++submitted;
    }
  });
  while (!first_started) std::this_thread::yield();
  // Leaves time for a third Submit to slip through if the limit of 2 did not hold; a blocked call
  // is not counted, since the counter rises only after Submit returns.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(submitted, 2) << "expected one job running and one queued, the third held back";
  runs_may_end.Open();
  submitter.join();
  EXPECT_EQ(submitted, 5);
  EXPECT_TRUE(worker.Finish());
}

TEST(OrderedWorker, TheFirstFailureInSubmissionOrderStopsTheRestAndIsReported) {
  // Job 3's run fails, but only after job 5's has failed too.
  {
    SCOPED_TRACE("a run fails");
    std::vector<int> delivered;
    Gate five_failed;
    // The three runs are copies of one lambda sharing the same gate. While one waits in job 3,
    // another must reach job 5 and open it, so "five" happens first in time but "three" comes
    // first in submission order and is the error reported.
    std::vector<Worker::Run> runs(3, [&](int& job) -> Expected<int> {
      if (job == 3) {
        five_failed.Wait();
        return Invalid("three");
      }
      if (job == 5) {
        five_failed.Open();
        return Invalid("five");
      }
      return job;
    });
    Worker worker(runs, 8, [&](int& result) -> Expected<Done> {
      delivered.push_back(result);
      return Done{};
    });
    // The bound of 1000 ends the loop even if Submit never refuses.
    int submitted = 0;
    while (submitted < 1000 && worker.Submit(submitted)) ++submitted;
    EXPECT_LT(submitted, 1000) << "expected Submit to refuse once the failure is known";
    EXPECT_EQ(worker.error(), "three");
    const Expected<Done> finished = worker.Finish();
    ASSERT_FALSE(finished);
    EXPECT_EQ(finished.error().message, "three");
    // Job 4 succeeds, yet its result is dropped because it stands behind the failed job 3.
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2})) << "expected nothing after the failure";
  }
  {
    SCOPED_TRACE("a delivery fails");
    Log log;
    Worker worker({[&](int& job) -> Expected<int> {
                    log.Ran(job);
                    return job;
                  }},
                  1, [&](int& result) -> Expected<Done> {
                    log.delivered.push_back(result);
                    if (result == 4) return Invalid("cannot deliver 4");
                    return Done{};
                  });
    // With a limit of 1, job 5 cannot be taken before job 4 is settled, so its Submit meets the
    // failed delivery and the job never runs. Result 4 is recorded before the failure, hence the
    // five entries in each list.
    for (int job = 0; job < 5; ++job) ASSERT_TRUE(worker.Submit(job));
    EXPECT_FALSE(worker.Submit(5)) << "expected the failure reported at the next call";
    EXPECT_EQ(worker.error(), "cannot deliver 4");
    EXPECT_FALSE(worker.Finish());
    EXPECT_EQ(log.delivered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(log.Runs().size(), 5u) << "expected no job run after the failure";
  }
}

// An exception leaving a thread's function would end the process, so the worker has to turn
// bad_alloc into an ordinary error. Both variants throw at job 2 before anything is recorded,
// which makes the expected deliveries the same.
TEST(OrderedWorker, OutOfMemoryInARunOrADeliveryIsTheFailure) {
  for (const bool in_delivery : {false, true}) {
    SCOPED_TRACE(in_delivery ? "a delivery throws bad_alloc" : "a run throws bad_alloc");
    std::vector<int> delivered;
    std::vector<Worker::Run> runs(2, [&](int& job) -> Expected<int> {
      if (!in_delivery && job == 2) throw std::bad_alloc();
      return job;
    });
    Worker worker(runs, 4, [&](int& result) -> Expected<Done> {
      if (in_delivery && result == 2) throw std::bad_alloc();
      delivered.push_back(result);
      return Done{};
    });
    int submitted = 0;
    while (submitted < 1000 && worker.Submit(submitted)) ++submitted;
    EXPECT_LT(submitted, 1000) << "expected Submit to refuse once the failure is known";
    const Expected<Done> finished = worker.Finish();
    ASSERT_FALSE(finished);
    EXPECT_EQ(finished.error().message, "out of memory");
    EXPECT_EQ(delivered, (std::vector<int>{0, 1})) << "expected nothing after the failure";
  }
}

TEST(OrderedWorker, DroppedInTheMiddleItRunsAndDeliversNothingMore) {
  Log log;
  Gate first_may_end;
  // Declared outside the block because it must outlive the worker, whose destruction it releases.
  std::thread opener;
  {
    // There is one run, so jobs 1 to 4 stay queued behind job 0 while it waits at the gate.
    Worker worker({[&](int& job) -> Expected<int> {
                    log.Ran(job);
                    if (job == 0) first_may_end.Wait();
                    return job;
                  }},
                  10, [&](int& result) -> Expected<Done> {
                    log.delivered.push_back(result);
                    return Done{};
                  });
    for (int job = 0; job < 5; ++job) ASSERT_TRUE(worker.Submit(job));
    while (log.Runs().empty()) std::this_thread::yield();
    // The first run ends only once the worker is being destroyed.
    opener = std::thread([&] {
      // Gives the main thread time to leave the block and begin destroying the worker. If the gate
      // opened earlier, job 0 could end and job 1 start before the stop.
      std::this_thread::sleep_for(50ms);
      first_may_end.Open();
    });
  }
  // The thread uses the gate and must be joined before either is destroyed; destroying a joinable
  // std::thread ends the process.
  opener.join();
  EXPECT_EQ(log.Runs(), std::vector<int>{0}) << "expected the queued jobs dropped";
  EXPECT_TRUE(log.delivered.empty()) << "expected nothing delivered after the stop";
}

}  // namespace
}  // namespace pc
