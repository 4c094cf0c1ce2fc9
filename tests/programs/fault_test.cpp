// Faults around a recording: a full disk, an unwritable directory, a
// directory in a file's way, one that could not be cleared of an earlier
// run (a file that cannot be removed, a run under way), a refused run, Ctrl+C, SIGTERM and SIGHUP
// while it runs (and an ignored SIGINT or SIGHUP kept ignored), a closed standard output, a pipe
// for a driver file, a flood of keys, a program that runs out of memory. Whatever happens, every
// file under a recording's name is whole, the failure is said, the exit code tells it and nothing
// is left running. (Faults that race a run: race_fault_test.cpp.)
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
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

const std::string kBin = CARTOONS_BIN_DIR;
const std::string kLauncher = kBin + "/cartoons";

// In a forked child: a mount namespace of its own (in a user namespace, so
// that no privilege is needed) with a tmpfs of `options` at `dir`.
bool MountSmallTmpfs(const std::string& dir, const char* options) {
  const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  const auto put = [](const char* file, const std::string& text) {
    const int fd = open(file, O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) close(fd);
    return ok;
  };
  return put("/proc/self/setgroups", "deny") && put("/proc/self/uid_map", "0 " + uid + " 1") &&
         put("/proc/self/gid_map", "0 " + gid + " 1") &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
}

constexpr int kCannotMount = 77;

// A shell running `script` ($0 the launcher, $1 `mount`, $2 `kept`) in a
// mount namespace of its own with a tmpfs of `options` at `mount`: the mount
// lives as long as its namespace, so the script puts what the test is to
// see into `kept`. It exits with kCannotMount where no namespace can be had.
ChildOptions ShellOnSmallTmpfs(const std::string& script, const fs::path& mount,
                               const fs::path& kept, const char* options) {
  fs::create_directories(mount);
  fs::create_directories(kept);
  ChildOptions o;
  o.argv = {"/bin/sh", "-c", script, kLauncher, mount, kept};
  const std::string mount_at = mount;
  o.before_exec = [mount_at, options] {
    if (!MountSmallTmpfs(mount_at, options)) _exit(kCannotMount);
  };
  return o;
}

// Sets (chattr +i, +a) or clears an attribute of `path`; false where the
// file system or the user cannot.
bool SetAttribute(const fs::path& path, int attribute, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | attribute : flags & ~attribute;
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

// As root no permission stops a removal: such a child runs as nobody.
void BecomeNobody() {
  if (geteuid() != 0) return;
  setgroups(0, nullptr);
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
}

TEST(RecordFaults, AFullDiskFailsTheRecordingLoudlyLeavingOnlyWholeFiles) {
  // The sound fills the 64 KB first and is given up; the trace and the
  // pictures still fit.
  const struct {
    const char* what;
    bool tmpfs;
    const char* reason;
  } cases[] = {
      {"a tmpfs of 64 KB", true, "No space left on device"},
      {"a file size limit of 64 KB", false, "File too large"},
  };
  for (const auto& c : cases) {
    const fs::path dir = MakeTempDir("full-disk");
    const fs::path out = dir / "out";
    fs::path kept = out;
    ChildOptions o;
    const std::vector<std::string> record = {kLauncher, "record",    "villages", "--out",
                                             out,       "--profile", "instant"};
    if (c.tmpfs) {
      // A shell in the mount's namespace records, then copies what is there
      // to where the test can see it.
      kept = dir / "kept";
      o = ShellOnSmallTmpfs(
          "\"$0\" record villages --out \"$1\" --profile instant; code=$?; "
          "cp -a \"$1\"/. \"$2\"; exit $code",
          out, kept, "size=64k");
    } else {
      // The signal of a write past the limit at its default: the program
      // must take it as a failed write, not end by it.
      o.argv = record;
      o.before_exec = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
      };
    }
    Child child(o);
    const std::optional<int> code = child.Wait(seconds(60));
    ASSERT_TRUE(code) << c.what << ": the recording did not end";
    if (c.tmpfs && *code == kCannotMount) {
      std::cerr << "note: no " << c.what << " here (no user and mount namespace)\n";
      continue;
    }
    EXPECT_EQ(*code, 74) << c.what << ": " << child.err();
    EXPECT_NE(child.err().find(out.string() + "/audio.wav: cannot write: " + c.reason),
              std::string::npos)
        << c.what << ": expected the failed file and why, got '" << child.err() << "'";
    EXPECT_EQ(BrokenFiles(kept), "") << c.what;
    EXPECT_FALSE(fs::exists(kept / "audio.wav")) << c.what << ": expected no sound file";
    for (const char* name : {"trace.jsonl", "final.png", "wait-1.png"}) {
      EXPECT_TRUE(fs::exists(kept / name)) << c.what << ": expected " << name << " whole";
    }
  }
}

TEST(RecordFaults, AnUnwritableDirectoryIsSaidBeforeAnythingIsWritten) {
  // As root no permission stops a write: the children run as nobody then,
  // in a folder they may enter.
  std::string base_pattern = fs::temp_directory_path() / "cartoons-unwritable-XXXXXX";
  ASSERT_NE(mkdtemp(base_pattern.data()), nullptr);
  const fs::path base = base_pattern;
  fs::permissions(base, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path locked = base / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const struct {
    const char* what;
    std::vector<std::string> argv;
    std::map<std::string, std::string> env;
    std::string message;
  } cases[] = {
      {"the launcher, into it",
       {kLauncher, "record", "villages", "--out", locked},
       {},
       "cartoons record: cannot write into --out directory " + locked.string() +
           ": Permission denied"},
      {"the launcher, a directory inside it",
       {kLauncher, "record", "villages", "--out", locked / "new"},
       {},
       "cartoons record: cannot create --out directory " + (locked / "new").string() + " in " +
           locked.string() + ": Permission denied"},
      {"the program started directly",
       {kBin + "/villages"},
       {{"CARTOONS_FRONTEND", "headless"}, {"CARTOONS_OUT", locked}},
       "villages: cannot record into " + locked.string() + ": Permission denied"},
  };
  for (const auto& c : cases) {
    ChildOptions o;
    o.argv = c.argv;
    o.env = c.env;
    o.cwd = base;
    o.before_exec = BecomeNobody;
    Child child(o);
    const std::optional<int> code = child.Wait(seconds(30));
    ASSERT_TRUE(code) << c.what;
    if (*code == 126 || *code == 127) {
      GTEST_SKIP() << "the build cannot be run as an unprivileged user here";
    }
    EXPECT_EQ(*code, 2) << c.what;
    EXPECT_EQ(child.err(), c.message + "\n") << c.what;
    EXPECT_TRUE(fs::is_empty(locked)) << c.what << ": expected nothing written";
  }
  fs::permissions(locked, fs::perms::owner_all);
  fs::remove_all(base);
}

TEST(RecordFaults, ADirectoryAtANameTheRunWritesRefusesItBeforeAnythingIsTouched) {
  // Whichever name it is, one line says so, exit code 2, and the earlier
  // run is there as it was.
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"trace.jsonl", {}},        {"final.png", {}},          {"audio.wav", {}},
      {"wait-1.png", {}},         {".audio.wav.partial", {}}, {"shot-500.png", {"--shot", "500ms"}},
      {"video.mp4", {"--video"}}, {"video.gif", {"--gif"}},   {"poster.png", {"--poster"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = MakeTempDir("in-the-way");
    PutEarlierRun(out);
    fs::remove(out / c.name);
    fs::create_directory(out / c.name);
    const DirectoryContents before = ContentsOf(out);
    ChildOptions o;
    o.argv = {kLauncher, "record", "villages", "--out", out, "--until", "1s"};
    o.argv.insert(o.argv.end(), c.options.begin(), c.options.end());
    Child child(o);
    EXPECT_EQ(child.Wait(seconds(30)), 2);
    EXPECT_EQ(child.err(), "villages: " + (out / c.name).string() + " is a directory\n");
    EXPECT_TRUE(ContentsOf(out) == before) << "expected the directory as it was";
  }
}

TEST(RecordFaults, ARunThatCouldNotClearTheDirectoryIsRefusedLeavingItAsItWas) {
  // Each directory holds an earlier run, and a file from outside hard-linked
  // where the lock was once kept. Whatever refuses the run, nothing is
  // written through that link, nothing of the earlier run is removed, and
  // the refused run leaves the directory exactly as it was.
  pid_t under_way = 0;  // the program of a run that holds the directory
  std::unique_ptr<Child> first;
  const std::string longer_than_the_test = "600m";
  const struct {
    const char* what;
    // Readies `out`; false where that cannot be done here.
    std::function<bool(const fs::path& out)> set_up;
    std::function<std::string(const fs::path& out)> said;
    bool as_nobody = false;
  } cases[] = {
      {"the run refused for a directory at final.png",
       [](const fs::path& out) {
         fs::remove(out / "final.png");
         return fs::create_directory(out / "final.png");
       },
       [](const fs::path& out) { return (out / "final.png").string() + " is a directory"; }},
      {"a run under way, the name of the lock removed",
       [&](const fs::path& out) {
         DirectoryWatch watch(out);
         ChildOptions o;
         o.argv = {kLauncher, "record", "spaceship", "--out", out, "--until", longer_than_the_test};
         first = std::make_unique<Child>(o);
         if (!watch.WaitFor(DirectoryWatch::kRemoved, {"trace.jsonl", "final.png", "poster.png"},
                            seconds(20)) ||
             first->Children().size() != 1) {
           return false;
         }
         // Held still while the second run is tried, so that its files
         // show what the second run did to the directory.
         under_way = first->Children()[0];
         kill(under_way, SIGSTOP);
         fs::remove(out / ".recording.lock");
         return true;
       },
       [&](const fs::path& out) {
         return "cannot record into " + out.string() +
                ": another recording into it is under way (process " + std::to_string(under_way) +
                ")";
       }},
      {"an immutable final.png",
       [](const fs::path& out) { return SetAttribute(out / "final.png", FS_IMMUTABLE_FL, true); },
       [](const fs::path& out) {
         return "cannot remove " + (out / "final.png").string() +
                " of an earlier run: it is immutable (nothing was removed)";
       }},
      {"an append-only directory",
       [](const fs::path& out) { return SetAttribute(out, FS_APPEND_FL, true); },
       [](const fs::path& out) {
         return "cannot record into " + out.string() +
                ": it is append-only, so no file made there could be removed";
       }},
      {"a sticky shared folder, the earlier run another user's",
       [](const fs::path& out) {
         fs::permissions(out, fs::perms::all | fs::perms::sticky_bit);
         return geteuid() == 0;
       },
       [](const fs::path& out) {
         return "cannot remove " + (out / "final.png").string() +
                " of an earlier run: it is another user's, in a directory where only a file's "
                "owner may remove it (nothing was removed)";
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own that nobody may enter.
    std::string base_pattern = fs::temp_directory_path() / "cartoons-refused-XXXXXX";
    ASSERT_NE(mkdtemp(base_pattern.data()), nullptr);
    const fs::path base = base_pattern, out = base / "out", outside = base / "notes.txt";
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    PutEarlierRun(out);
    std::ofstream(outside) << "keep me";
    fs::create_hard_link(outside, out / ".recording.lock");
    if (!c.set_up(out)) {
      std::cerr << "note: no case of " << c.what << " here\n";
    } else {
      const DirectoryContents before = ContentsOf(out);
      ChildOptions o;
      o.argv = {kLauncher, "record", "villages", "--out", out, "--until", "1s"};
      o.cwd = base;
      if (c.as_nobody) o.before_exec = BecomeNobody;
      Child refused(o);
      const std::optional<int> code = refused.Wait(seconds(30));
      ASSERT_TRUE(code);
      if (c.as_nobody && (*code == 126 || *code == 127)) {
        std::cerr << "note: the build cannot be run as an unprivileged user here\n";
      } else {
        EXPECT_EQ(*code, 2) << refused.err();
        EXPECT_EQ(refused.err(), "villages: " + c.said(out) + "\n");
        EXPECT_TRUE(ContentsOf(out) == before) << "expected the directory as it was";
      }
    }
    if (first != nullptr) {
      kill(under_way, SIGCONT);
      first->Signal(SIGTERM);
      EXPECT_EQ(first->Wait(seconds(20)), 143) << first->err();
      EXPECT_EQ(BrokenFiles(out), "") << "expected the run under way to end whole";
      const std::vector<TraceEvent> trace = ReadTrace(out / "trace.jsonl").events();
      EXPECT_TRUE(!trace.empty() && trace.back().what == ev::Any(ev::Exit{.code = 143}));
      first.reset();
    }
    EXPECT_EQ(FileBytes(outside), "keep me") << "expected nothing written through the link";
    SetAttribute(out / "final.png", FS_IMMUTABLE_FL, false);
    SetAttribute(out, FS_APPEND_FL, false);
    fs::remove_all(base);
  }
}

TEST(RecordFaults, ARefusedRunCreatesNothing) {
  // A path too long for the system, and a disk without a free inode for the
  // run's files after its folders.
  const fs::path dir = MakeTempDir("refused");
  fs::path too_long = dir;
  for (int i = 0; i < 21; ++i) too_long /= std::string(200, 'a');
  const struct {
    const char* what;
    bool tmpfs;
    std::string reason;
  } cases[] = {
      {"a path of 4200 characters", false, "File name too long"},
      {"a tmpfs of three inodes", true, "No space left on device"},
  };
  for (const auto& c : cases) {
    const fs::path kept = dir / "kept";
    fs::create_directories(kept);
    ChildOptions o;
    if (c.tmpfs) {
      // Room for the folders a/ and a/b/ and nothing more; what is left in
      // the mount is listed where the test can see it.
      o = ShellOnSmallTmpfs(
          "\"$0\" record villages --out \"$1/a/b\"; code=$?; ls -A \"$1\" > \"$2/left\"; "
          "exit $code",
          dir / "mount", kept, "nr_inodes=3");
    } else {
      o.argv = {kLauncher, "record", "villages", "--out", too_long};
    }
    Child child(o);
    const std::optional<int> code = child.Wait(seconds(30));
    ASSERT_TRUE(code) << c.what;
    if (c.tmpfs && *code == kCannotMount) {
      std::cerr << "note: no " << c.what << " here (no user and mount namespace)\n";
      continue;
    }
    EXPECT_EQ(*code, 2) << c.what << ": " << child.err();
    EXPECT_NE(child.err().find(c.reason), std::string::npos) << c.what << ": " << child.err();
    if (c.tmpfs) {
      EXPECT_EQ(FileBytes(kept / "left"), "") << c.what << ": expected the mount left empty";
    } else {
      EXPECT_EQ(ContentsOf(dir), DirectoryContents({{"kept", "<dir>"}})) << c.what;
    }
  }
}

TEST(RecordFaults, CtrlCOrSigtermEndsTheRecordingWithWholeFilesAndNothingLeftRunning) {
  for (const StopWay& c : kStopWays) {
    const fs::path out = MakeTempDir("stopped");
    ChildOptions o;
    // Ten hours of a cartoon that runs on: far longer than the test waits.
    o.argv = {kLauncher, "record", "spaceship", "--out", out, "--until", "600m"};
    o.terminal = true;
    Child child(o);
    ASSERT_TRUE(child.started());
    const termios before = child.TerminalSettings();
    for (int i = 0; i < 1000 && !fs::exists(out / ".trace.jsonl.partial"); ++i) {
      std::this_thread::sleep_for(milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(out / ".trace.jsonl.partial"))
        << c.what << ": the run did not start: " << (child.Wait(milliseconds(0)), child.out());
    std::this_thread::sleep_for(milliseconds(200));
    const std::vector<pid_t> programs = child.Children();
    ASSERT_EQ(programs.size(), 1u) << c.what << ": expected the launcher to run the program";
    child.Stop(c);
    const std::optional<int> code = child.Wait(seconds(20));
    const bool left_running = ProcessExists(programs[0]);
    if (left_running) kill(programs[0], SIGKILL);
    ASSERT_TRUE(code) << c.what << ": the launcher did not end";
    EXPECT_EQ(*code, c.code) << c.what << ": " << child.out();
    EXPECT_FALSE(left_running) << c.what << ": the program was left running";
    const termios after = child.TerminalSettings();
    EXPECT_TRUE(SameModes(after, before)) << c.what << ": the terminal's settings changed";
    EXPECT_EQ(BrokenFiles(out), "") << c.what;
    for (const char* name : {"trace.jsonl", "final.png", "audio.wav"}) {
      EXPECT_TRUE(fs::exists(out / name)) << c.what << ": expected " << name;
    }
    const Trace trace = ReadTrace(out / "trace.jsonl");
    ASSERT_FALSE(trace.events().empty()) << c.what;
    const TraceEvent& last = trace.events().back();
    ASSERT_TRUE(last.Is<ev::Exit>()) << c.what << ": " << last.line;
    EXPECT_EQ(last.As<ev::Exit>()->code, c.code) << c.what << ": " << last.line;
    EXPECT_LT(last.t_us, 36000000000LL) << c.what << ": expected it stopped early";
  }
}

TEST(RecordFaults, AStopSignalIgnoredWhenTheLauncherStartsStaysIgnoredByItAndItsProgram) {
  // Ignored by a shell that started it in the background (SIGINT), or by
  // nohup (SIGHUP).
  for (const int ignored : {SIGINT, SIGHUP}) {
    SCOPED_TRACE(ignored == SIGINT ? "SIGINT ignored" : "SIGHUP ignored");
    const fs::path out = MakeTempDir("ignored-stop");
    ChildOptions o;
    o.argv = {kLauncher, "record", "spaceship", "--out", out, "--until", "600m"};
    o.before_exec = [ignored] { std::signal(ignored, SIG_IGN); };
    Child child(o);
    ASSERT_TRUE(child.started());
    for (int i = 0; i < 1000 && !fs::exists(out / ".trace.jsonl.partial"); ++i) {
      std::this_thread::sleep_for(milliseconds(10));
    }
    const std::vector<pid_t> programs = child.Children();
    ASSERT_EQ(programs.size(), 1u) << "expected the launcher to run the program";
    child.Signal(ignored);
    kill(programs[0], ignored);
    EXPECT_EQ(child.Wait(milliseconds(500)), std::nullopt) << "expected the run to go on";
    child.Signal(SIGTERM);
    EXPECT_EQ(child.Wait(seconds(20)), 143) << child.err();
    if (ProcessExists(programs[0])) kill(programs[0], SIGKILL);
    EXPECT_EQ(BrokenFiles(out), "");
  }
}

TEST(RecordFaults, AClosedStandardOutputEndsTheRecordingInOrder) {
  // River's titles go to standard output first: its reader is gone.
  const fs::path out = MakeTempDir("closed-output");
  ChildOptions o;
  o.argv = {kLauncher, "record", "river", "--out", out, "--profile", "instant"};
  o.before_exec = [] {
    int ends[2];
    if (pipe(ends) != 0) _exit(126);
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
  };
  Child child(o);
  EXPECT_EQ(child.Wait(seconds(30)), 141);
  EXPECT_EQ(child.err(), "headless: standard output is closed: the run ends here\n");
  EXPECT_EQ(BrokenFiles(out), "");
  for (const char* name : {"trace.jsonl", "final.png", "audio.wav"}) {
    EXPECT_TRUE(fs::exists(out / name)) << "expected " << name;
  }
  const Trace trace = ReadTrace(out / "trace.jsonl");
  ASSERT_FALSE(trace.Of<ev::Console>().empty()) << "expected the text kept in the trace";
  ASSERT_FALSE(trace.events().empty());
  EXPECT_TRUE(trace.events().back().what == ev::Any(ev::Exit{.code = 141}))
      << trace.events().back().line;
}

TEST(RecordFaults, APipeInPlaceOfTheDriverOrTheFontIsRefusedNeverWaitedOn) {
  // Nothing ever writes into the pipes: opening one to read would wait for
  // ever. Without its driver villages cannot start; without its font it
  // writes the villages' names in the small one.
  const struct {
    const char* pipe;
    const char* file;  // beside it
    int code;
    std::string out;
  } cases[] = {
      {"vga16.drv", "triplex.fnt", 1, "Invalid device driver file (vga16.drv)\n"},
      {"triplex.fnt", "vga16.drv", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pipe);
    const std::string drivers = MakeTempDir("pipes");
    ASSERT_EQ(mkfifo((drivers + "/" + c.pipe).c_str(), 0600), 0);
    fs::copy_file(kBin + "/" + c.file, drivers + "/" + c.file);
    ChildOptions o;
    o.argv = {kLauncher,   "record",  "villages", "--out",      MakeTempDir("pipes-out"),
              "--profile", "instant", "--keys",   "500ms:Space"};
    o.env = {{"CARTOONS_DRIVER_DIR", drivers}};
    Child child(o);
    const std::optional<int> code = child.Wait(seconds(30));
    ASSERT_TRUE(code) << "the program waits on the pipe";
    EXPECT_EQ(*code, c.code) << child.err();
    EXPECT_EQ(child.out(), c.out);
  }
}

TEST(RecordFaults, AFloodOfKeysFillsTheBufferAndTheRestAreDropped) {
  // A thousand keys at once: the 15 the buffer holds, in order, and nothing
  // more. The star bounces until a key waits, then ends leaving them unread.
  std::string script;
  for (int i = 0; i < 1000; ++i) {
    script += (i == 0 ? "" : ",") + std::string("1s:") + static_cast<char>('a' + i % 26);
  }
  const Recording r = Record("spinstar", {"--profile", "instant", "--keys", script});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const auto keys = r.trace.Of<ev::Key>();
  ASSERT_EQ(keys.size(), 15u) << "expected the buffer's 15 keys";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].ascii, 'a' + static_cast<int>(i)) << "key " << i;
    EXPECT_EQ(keys[i].t_us, 1000000) << "key " << i;
  }
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].keys_left, 15);
}

TEST(ProgramFaults, AnOutOfMemoryExceptionEndsTheTraceAndTheSoundInOrder) {
  const fs::path out = MakeTempDir("out-of-memory");
  ChildOptions o;
  o.argv = {CARTOONS_FIXTURES_DIR "/out_of_memory"};
  o.env = {{"CARTOONS_FRONTEND", "headless"},
           {"CARTOONS_OUT", out},
           {"CARTOONS_DRIVER_DIR", kBin},
           {"CARTOONS_PROFILE", "instant"}};
  Child child(o);
  const std::optional<int> code = child.Wait(seconds(30));
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 3);
  EXPECT_EQ(child.err(), "out_of_memory: stopped by an error: out of memory\n");
  EXPECT_EQ(BrokenFiles(out), "");
  const std::vector<TraceEvent> trace = ReadTrace(out / "trace.jsonl").events();
  ASSERT_GE(trace.size(), 2u);
  const TraceEvent& silenced = trace[trace.size() - 2];
  EXPECT_TRUE(silenced.Is<ev::NoSound>()) << "expected the speaker silenced, got " << silenced.line;
  EXPECT_EQ(silenced.t_us, 500000);
  EXPECT_TRUE(trace.back().what == ev::Any(ev::Exit{.code = 3})) << trace.back().line;
  EXPECT_EQ(trace.back().t_us, 500000);
  EXPECT_EQ(fs::file_size(out / "audio.wav"), 44u + 2 * 22050) << "expected half a second";
}

}  // namespace
