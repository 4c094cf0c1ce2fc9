// Faults that race a recording: a second run into its directory, a link
// swapped in while it writes, a stop at its very start, its launcher killed
// outright. Each comes at a known moment of the run, seen in its directory
// (directory_watch.h). Whatever happens, no run writes into another's
// files, nothing is written through a link or given a name that holds
// something else, and every file under a recording's name is whole.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "directory_watch.h"
#include "recording.h"
#include "trace_reader.h"
#include "whole_files.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kLauncher = std::string(CARTOONS_BIN_DIR) + "/cartoons";
constexpr const char* kTraceWritten = ".trace.jsonl.partial";

// A recording into `out` that goes on until it is stopped: ten hours of a
// cartoon that runs until a key, far longer than a test waits.
ChildOptions LongRecording(const fs::path& out, const std::vector<std::string>& more = {}) {
  ChildOptions o;
  o.argv = {kLauncher, "record", "spaceship", "--out", out, "--until", "600m"};
  o.argv.insert(o.argv.end(), more.begin(), more.end());
  return o;
}

// The exit code the trace in `dir` ends with, or -1.
int TraceExitCode(const fs::path& dir) {
  const std::vector<TraceEvent> events = ReadTrace(dir / "trace.jsonl").events();
  if (events.empty() || !events.back().Is<ev::Exit>()) return -1;
  return events.back().As<ev::Exit>()->code;
}

TEST(RaceFaults, ASecondRunIntoTheDirectoryIsRefusedAtOnceAndAKilledRunKeepsNoneOut) {
  const fs::path out = MakeTempDir("two-runs");
  DirectoryWatch watch(out);
  ASSERT_TRUE(watch.ok());
  Child first(LongRecording(out));
  ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kCreated, {kTraceWritten}, seconds(20)));
  const std::vector<pid_t> programs = first.Children();
  ASSERT_EQ(programs.size(), 1u) << "expected the launcher to run the program";

  ChildOptions o;
  o.argv = {kLauncher, "record", "trafficlight", "--out", out, "--profile", "instant"};
  Child second(o);
  EXPECT_EQ(second.Wait(seconds(20)), 2);
  EXPECT_EQ(second.err(), "trafficlight: cannot record into " + out.string() +
                              ": another recording into it is under way (process " +
                              std::to_string(programs[0]) + ")\n");
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(seconds(20)), 143) << first.err();
  EXPECT_EQ(BrokenFiles(out), "");
  EXPECT_EQ(TraceExitCode(out), 143) << "expected the first run's trace, whole";

  // A run killed outright leaves its temporary files; the next run takes
  // the directory all the same, and leaves only whole files.
  Child killed(LongRecording(out));
  ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kCreated, {kTraceWritten}, seconds(20)));
  for (const pid_t program : killed.Children()) kill(program, SIGKILL);
  EXPECT_EQ(killed.Wait(seconds(20)), 137);
  const Recording next = RecordIn(out, "villages", {"--until", "1s", "--profile", "instant"});
  EXPECT_EQ(next.exit_code, 124);
  EXPECT_EQ(BrokenFiles(out), "");
}

TEST(RaceFaults, ALinkSwappedInAtATemporaryNameIsNeverWrittenThroughNorGivenTheName) {
  // The trace that cannot be kept fails the run; the video only warns.
  const struct {
    const char* name;
    std::vector<std::string> more;
    int code;
    std::string said;
  } cases[] = {
      {"trace.jsonl", {}, 74, ": another file was put in its place while it was written\n"},
      {"video.mp4",
       {"--video"},
       143,
       ": another file was put in its place while it was written (no video)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = MakeTempDir("swapped");
    const fs::path victim = fs::path(MakeTempDir("elsewhere")) / "precious.txt";
    std::ofstream(victim) << "keep me";
    const std::string temporary = std::string(".") + c.name + ".partial";
    // The run has made its files once it has removed the earlier run's.
    PutEarlierRun(out);
    DirectoryWatch watch(out);
    Child run(LongRecording(out, c.more));
    ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kRemoved, {"trace.jsonl", "final.png", "poster.png"},
                              seconds(20)));
    ASSERT_TRUE(fs::exists(out / temporary));
    fs::create_symlink(victim, out / "swap");
    fs::rename(out / "swap", out / temporary);
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(seconds(30)), c.code) << run.err();
    EXPECT_NE(run.err().find("headless: " + (out / c.name).string() + c.said), std::string::npos)
        << "got '" << run.err() << "'";
    EXPECT_EQ(FileBytes(victim), "keep me") << "expected the link's target untouched";
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / c.name))) << "expected no file of the name";
    EXPECT_EQ(BrokenFiles(out), "");
  }
}

TEST(RaceFaults, ADirectoryReplacedByALinkDuringTheRunSendsNoFileElsewhere) {
  const fs::path base = MakeTempDir("moved");
  const fs::path out = base / "out", moved = base / "moved", elsewhere = base / "elsewhere";
  fs::create_directory(out);
  fs::create_directory(elsewhere);
  DirectoryWatch watch(out);
  Child run(LongRecording(out));
  ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kCreated, {kTraceWritten}, seconds(20)));
  fs::rename(out, moved);
  fs::create_directory_symlink(elsewhere, out);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(seconds(20)), 143) << run.err();
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "expected nothing written through the link";
  EXPECT_EQ(BrokenFiles(moved), "");
  EXPECT_EQ(TraceExitCode(moved), 143) << "expected the files where the directory went";
}

TEST(RaceFaults, AStopAtTheVeryStartLeavesTheEarlierRunOrFinishedFilesNeverHalfOfEither) {
  const struct {
    const char* what;
    std::optional<DirectoryWatch::Change> change;  // none: the stop comes at once
    std::set<std::string> names;                   // whose change the stop waits for; none: any
  } moments[] = {
      {"as the launcher starts", std::nullopt, {}},
      {"as it makes its first file", DirectoryWatch::kCreated, {kTraceWritten}},
      {"as it removes the earlier run", DirectoryWatch::kRemoved, {}},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.what);
    const fs::path out = MakeTempDir("stopped-early");
    PutEarlierRun(out);
    const DirectoryContents before = ContentsOf(out);
    DirectoryWatch watch(out);
    Child run(LongRecording(out));
    if (m.change) {
      ASSERT_TRUE(watch.WaitFor(*m.change, m.names, seconds(20)));
    }
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(seconds(20)), 143) << run.err();
    if (ContentsOf(out) == before) continue;  // stopped before it began
    EXPECT_EQ(BrokenFiles(out), "");
    EXPECT_EQ(TraceExitCode(out), 143);
    for (const char* name : {"final.png", "audio.wav", "notes.txt"}) {
      EXPECT_TRUE(fs::exists(out / name)) << "expected " << name;
    }
    EXPECT_FALSE(fs::exists(out / "poster.png")) << "expected the earlier run's poster gone";
  }
}

TEST(RaceFaults, ALauncherKilledOutrightTakesItsProgramWithItTheFilesFinished) {
  // The orphaned program comes to this process while it is a subreaper, so
  // that its end can be seen.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const fs::path out = MakeTempDir("orphan");
  DirectoryWatch watch(out);
  Child run(LongRecording(out));
  ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kCreated, {kTraceWritten}, seconds(20)));
  const std::vector<pid_t> programs = run.Children();
  ASSERT_EQ(programs.size(), 1u);
  run.Signal(SIGKILL);
  EXPECT_EQ(run.Wait(seconds(10)), 137);
  std::optional<int> status;
  for (int i = 0; i < 2000 && !status; ++i) {
    int s = 0;
    if (waitpid(programs[0], &s, WNOHANG) == programs[0]) status = s;
    std::this_thread::sleep_for(milliseconds(10));
  }
  if (!status) {
    kill(programs[0], SIGKILL);
    waitpid(programs[0], nullptr, 0);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_TRUE(status) << "the program was left running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 143)
      << "expected it to end as for SIGTERM, got status " << *status;
  EXPECT_EQ(BrokenFiles(out), "");
  EXPECT_EQ(TraceExitCode(out), 143);
}

}  // namespace
