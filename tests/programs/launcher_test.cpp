// The launcher's command line: argument errors stop it before anything runs,
// the settings it passes reach the program, and only those.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "manifest.h"
#include "recording.h"
#include "trace_reader.h"

namespace {

namespace fs = std::filesystem;

// What one launcher process leaves behind once it has been waited for. No case expects -1, so a
// run that yields no exit code fails its check on the code.
struct LaunchResult {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the launcher in `cwd` with `args`; variables of `env` are set, or
// removed where the value is "<unset>".
LaunchResult Launch(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {},
                    const std::string& cwd = MakeTempDir("cwd")) {
  ChildOptions o;
  // The program's path is argv[0] and the caller's arguments follow it, so `args` holds just what
  // a user would type after the program name.
  o.argv = {std::string(CARTOONS_BIN_DIR) + "/cartoons"};
  o.argv.insert(o.argv.end(), args.begin(), args.end());
  o.env = env;
  // A default argument is evaluated on each call, so a launch that names no directory asks
  // MakeTempDir for one of its own, and relative paths do not land where the tests were started.
  o.cwd = cwd;
  Child child(o);
  LaunchResult run;
  // An empty result, when no exit code came within the 60 seconds, becomes -1.
  run.code = child.Wait(std::chrono::seconds(60)).value_or(-1);
  run.out = child.out();
  run.err = child.err();
  return run;
}

// Each case is one complete command line that must be refused. Exit code 2 alone would not show
// which argument was at fault, so a telling fragment of the error is looked for as well.
TEST(Launcher, BadArgumentsExitWithTwoNamingTheProblemAndRunNothing) {
  const std::string dir = MakeTempDir("bad");
  // Just a path: the test never creates it, so if it exists after a launch, that launch made it.
  const std::string out = dir + "/out";
  const std::string file = dir + "/a-file";
  // The temporary stream ends with the statement, which flushes and closes the file before a
  // launcher looks at it. It serves the cases where --out exists but is no directory, or lies
  // beneath something that is none.
  std::ofstream(file) << "x";
  // Several cases sit near a boundary. 600.001m is 36,000.06 s, just 60 ms over the limit of 600m.
  // --from 40m comes without --until and is measured against 30m, as the expected text shows. In
  // "1s:Enter,2s:Nope" the bad key is reported as item 2, so items count from 1.
  const struct {
    std::vector<std::string> args;
    // May stand anywhere in standard error, so the wording around it can change without breaking
    // the case.
    std::string message_part;
  } cases[] = {
      {{"record", "nosuch", "--out", out}, "unknown cartoon \"nosuch\""},
      {{"record", "villages"}, "--out"},
      {{"record", "villages", "--out", out, "surplus"}, "surplus"},
      {{"record", "villages", "--out", out, "--keys", "1s:Enter,2s:Nope"},
       "item 2: unknown key \"Nope\""},
      {{"record", "villages", "--out", out, "--keys", "1s:\"open"}, "closing"},
      {{"record", "villages", "--out", out, "--until", "5x"}, "bad --until time \"5x\""},
      {{"record", "villages", "--out", out, "--until", "600.001m"},
       "bad --until time \"600.001m\" (more than 600m, the longest run)"},
      {{"record", "villages", "--out", out, "--until", "153722867280m"}, "more than 600m"},
      {{"record", "villages", "--out", out, "--shot", "1s", "--shot", "2x"},
       "bad --shot time \"2x\""},
      {{"record", "villages", "--out", out, "--from", "soon"}, "bad --from time \"soon\""},
      {{"record", "villages", "--out", out, "--from", "99999999m", "--until", "600m"},
       "bad --from time \"99999999m\" (more than 600m, the longest run)"},
      {{"record", "villages", "--out", out, "--from", "5s", "--until", "2s"},
       "--from 5s is later than --until 2s"},
      {{"record", "villages", "--out", out, "--from", "40m"},
       "--from 40m is later than --until 30m"},
      {{"record", "villages", "--out", out, "--from", "5s", "--shot", "1s"},
       "--shot 1s comes before --from 5s"},
      {{"record", "villages", "--out", out, "--profile", "fastest"},
       "unknown profile \"fastest\" (known: period, instant)"},
      {{"record", "villages", "--out", out, "--video", "--filter", "smooth"},
       "--filter: unknown filter \"smooth\" (known: even, nearest)"},
      {{"record", "villages", "--out", file}, "is not a directory"},
      {{"record", "villages", "--out", file + "/sub"}, "cannot create --out directory"},
      {{"play", "nosuch"}, "unknown cartoon"},
      {{"play", "villages", "--scale", "9"}, "--scale"},
      {{"play", "villages", "--profile", "fast"}, "unknown profile \"fast\""},
      {{"play", "villages", "--filter", "linear"}, "unknown filter \"linear\""},
      {{"play", "villages", "--at", "5x"},
       "bad --at time \"5x\" (expected a time such as 90, 90s, 1m30s, 1:30, 1500ms or 12.5s)"},
      {{"play", "villages", "--at", "99999999m"},
       "bad --at time \"99999999m\" (more than 600m, the longest run)"},
      {{"play", "villages", "--at", "-2s"}, "bad --at time \"-2s\""},
      {{"play", "villages", "--speed", "3"},
       "--speed: speed \"3\" is not one of 1/4, 1/2, 1, 2, 4, 8, 16"},
      {{"play", "villages", "--speed", "fast"}, "--speed: speed \"fast\""},
      {{"play", "villages", "--mute", "--no-mute"}, "--mute and --no-mute cannot both be given"},
      {{"help", "nosuch"}, "unknown command \"nosuch\""},
      {{"dance"}, "dance"},
  };
  for (const auto& c : cases) {
    const LaunchResult run = Launch(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(run.code, 2) << shown << ": expected exit 2, got " << run.code;
    EXPECT_NE(run.err.find(c.message_part), std::string::npos)
        << shown << ": expected an error naming '" << c.message_part << "', got '" << run.err
        << "'";
    EXPECT_TRUE(run.out.empty()) << shown << ": expected no program output, got " << run.out;
    // The cases share `out`: once one of them creates it, later cases fail here too, so the first
    // failure is the one that counts.
    EXPECT_FALSE(fs::exists(out)) << shown << ": the output directory was created";
  }
}

// Unlike the argument errors, these messages are compared whole. The prefix shows who found the
// fault: "cartoons record" or "cartoons play" for the launcher, "villages" for the program itself.
TEST(Launcher, ADriverDirectoryThatIsNotThereIsNamedAndNothingIsCreated) {
  const std::string dir = MakeTempDir("driver-dir");
  const std::string out = dir + "/out";
  const std::string file = dir + "/a-file";
  std::ofstream(file) << "x";
  const struct {
    std::string driver_dir;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {dir + "/missing",
       {"record", "villages", "--out", out},
       "cartoons record: bad CARTOONS_DRIVER_DIR \"" + dir + "/missing\": no such directory\n"},
      {file,
       {"record", "villages", "--out", out},
       "cartoons record: bad CARTOONS_DRIVER_DIR \"" + file + "\": not a directory\n"},
      {dir + "/missing",
       {"play", "villages"},
       "cartoons play: bad CARTOONS_DRIVER_DIR \"" + dir + "/missing\": no such directory\n"},
      // The program started directly says the same.
      {dir + "/missing",
       {},
       "villages: bad CARTOONS_DRIVER_DIR \"" + dir + "/missing\": no such directory\n"},
  };
  for (const auto& c : cases) {
    ChildOptions o;
    // No arguments stands for the program started directly; otherwise the launcher is started.
    // Launch() always starts the launcher, so the options are filled in here.
    o.argv = {std::string(CARTOONS_BIN_DIR) + (c.args.empty() ? "/villages" : "/cartoons")};
    o.argv.insert(o.argv.end(), c.args.begin(), c.args.end());
    // The program started directly takes no arguments in its case, so its front end and output
    // directory come from these variables. With CARTOONS_OUT set, a program that went on
    // regardless would have a place to write, which gives the check on `out` its force.
    o.env = {{"CARTOONS_DRIVER_DIR", c.driver_dir},
             {"CARTOONS_FRONTEND", "headless"},
             {"CARTOONS_OUT", out}};
    Child child(o);
    // Wait gives an optional, and an empty one is unequal to 2, so a child that does not end in
    // time fails here too.
    EXPECT_EQ(child.Wait(std::chrono::seconds(30)), 2) << c.message;
    // Equality includes the final newline, so a second line of output fails the case.
    EXPECT_EQ(child.err(), c.message);
    EXPECT_FALSE(fs::exists(out)) << c.message << ": the output directory was created";
  }
}

// "bin" exists under the launcher's starting directory alone. Looked up again from inside the
// driver directory it would mean bin/bin, which is not there, so the name has to be settled before
// the program changes directory.
TEST(Launcher, ARelativeDriverDirectoryIsTakenFromWhereTheLauncherStarted) {
  // The program runs in its driver directory: the name must still find it.
  // Its files decide what the program sees there.
  const struct {
    const char* what;
    bool garbage_driver;
    // 124 is the code of a run stopped by its --until time, here 1s; 1 is the program's own end
    // when it cannot use the driver.
    int code;
    std::string out;
  } cases[] = {
      {"the collection's files", false, 124, ""},
      {"a file that is not a driver", true, 1, "Invalid device driver file (vga16.drv)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path cwd = MakeTempDir("relative");
    fs::create_directory(cwd / "bin");
    // The font is copied in both cases, so the driver file is the one difference between them.
    fs::copy_file(CARTOONS_BIN_DIR "/triplex.fnt", cwd / "bin/triplex.fnt");
    if (c.garbage_driver) {
      std::ofstream(cwd / "bin/vga16.drv") << "not a driver";
    } else {
      fs::copy_file(CARTOONS_BIN_DIR "/vga16.drv", cwd / "bin/vga16.drv");
    }
    const LaunchResult run =
        Launch({"record", "villages", "--out", "rec", "--until", "1s", "--profile", "instant"},
               {{"CARTOONS_DRIVER_DIR", "bin"}}, cwd);
    EXPECT_EQ(run.code, c.code) << run.err;
    // The driver complaint is expected on standard output, not standard error: it comes from the
    // running program and is no refusal of a setting.
    EXPECT_EQ(run.out, c.out);
    // Holds for the bad driver as well: that run starts, opens its trace and then fails, whereas a
    // refused setting would leave no trace.
    EXPECT_TRUE(fs::exists(cwd / "rec/trace.jsonl")) << "expected the run to happen";
  }
}

TEST(Launcher, SwitchesTakeTheWordsForOnAndOffAndRefuseTheRest) {
  // A program started directly reads them; a refused one creates nothing.
  const std::string dir = MakeTempDir("switches");
  const struct {
    // Laid over the common settings below. Each case has exactly one entry.
    std::map<std::string, std::string> env;
    int code;
    std::string err;
    bool gif;
  } cases[] = {
      {{{"CARTOONS_GIF", "No"}}, 124, "", false},
      {{{"CARTOONS_GIF", "ON"}}, 124, "", true},
      {{{"CARTOONS_GIF", "maybe"}},
       2,
       "villages: bad CARTOONS_GIF \"maybe\" (a switch: 1, yes, on or true for on; 0, no, off or "
       "false for off)\n",
       false},
      {{{"CARTOONS_MONITOR", "2"}}, 2, "villages: bad CARTOONS_MONITOR \"2\"", false},
      {{{"CARTOONS_UNTIL", "601m"}},
       2,
       "villages: bad CARTOONS_UNTIL time \"601m\" (more than 600m, the longest run)\n",
       false},
  };
  // Numbers the output directories "0", "1" and so on, so what exists after a case was made by
  // that case.
  int i = 0;
  for (const auto& c : cases) {
    const fs::path out = fs::path(dir) / std::to_string(i++);
    ChildOptions o;
    o.argv = {std::string(CARTOONS_BIN_DIR) + "/villages"};
    o.env = {{"CARTOONS_FRONTEND", "headless"},
             {"CARTOONS_OUT", out},
             {"CARTOONS_UNTIL", "1s"},
             {"CARTOONS_PROFILE", "instant"},
             {"CARTOONS_DRIVER_DIR", CARTOONS_BIN_DIR}};
    // Assignment replaces a common value of the same name: in the last case CARTOONS_UNTIL changes
    // from 1s to 601m.
    for (const auto& [name, value] : c.env) o.env[name] = value;
    // Needs at least one entry; begin() of an empty map must not be dereferenced.
    const std::string shown = c.env.begin()->first + "=" + c.env.begin()->second;
    Child child(o);
    EXPECT_EQ(child.Wait(std::chrono::seconds(30)), c.code) << shown << ": " << child.err();
    // An expected text may be just the beginning, as for CARTOONS_MONITOR. An empty one matches
    // anything, so the accepted cases do not check standard error.
    EXPECT_TRUE(child.err().starts_with(c.err)) << shown << ": got '" << child.err() << "'";
    EXPECT_EQ(fs::exists(out / "video.gif"), c.gif) << shown;
    // Ties both outcomes together: the directory must exist after a run and must be absent after a
    // refusal with code 2.
    EXPECT_EQ(fs::exists(out), c.code != 2) << shown << ": expected nothing created when refused";
  }
}

// Both the X11 and the Wayland variable are removed, so the result is the same on a desktop and on
// a machine without a screen.
TEST(Launcher, PlayWithoutADisplayPointsToRecord) {
  const LaunchResult run =
      Launch({"play", "villages"}, {{"DISPLAY", "<unset>"}, {"WAYLAND_DISPLAY", "<unset>"}});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << "got '" << run.err << "'";
  EXPECT_NE(run.err.find("cartoons record villages"), std::string::npos)
      << "got '" << run.err << "'";
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "expected one line";
}

TEST(Launcher, ListShowsEveryCartoonOfTheListWithItsDescription) {
  const LaunchResult run = Launch({"list"});
  EXPECT_EQ(run.code, 0);
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(cartoons::Manifest().empty());
  std::istringstream lines(run.out);
  std::string line;
  for (const cartoons::Cartoon& c : cartoons::Manifest()) {
    ASSERT_TRUE(std::getline(lines, line)) << "expected a line for " << c.name;
    // The name ends at the first space. On a line without one, find gives npos and substr takes
    // the whole line.
    EXPECT_EQ(line.substr(0, line.find(' ')), c.name);
    EXPECT_TRUE(line.ends_with(std::string("  ") + std::string(c.description)))
        << "expected the description of " << c.name << ": " << line;
  }
  // One more read must fail, or the launcher printed more lines than the list has entries.
  EXPECT_FALSE(std::getline(lines, line))
      << "expected " << cartoons::Manifest().size() << " lines, got more: " << line;
}

TEST(Launcher, HelpDescribesTheCommands) {
  // Required in the general help and forbidden in the help of single commands, so a launcher that
  // answers every request with the same text fails.
  const std::string launcher_usage = "Usage: cartoons [OPTIONS] [SUBCOMMAND]";
  const struct {
    std::vector<std::string> args;
    std::string part;
    std::string not_part;  // another command's usage
  } cases[] = {
      {{"--help"}, launcher_usage, "Usage: cartoons help"},
      {{"help"}, launcher_usage, "Usage: cartoons help"},
      {{"help", "record"}, "Usage: cartoons record [OPTIONS] NAME", launcher_usage},
      {{"help", "help"}, "Usage: cartoons help [OPTIONS] [COMMAND]", launcher_usage},
      {{"help", "record"}, "--keys", ""},
      {{"record", "--help"}, "wait:KEY", ""},
      {{"help", "record"}, "video.mp4", ""},
      {{"help", "record"}, "--no-audio", ""},
      {{"help", "play"}, "--fullscreen", ""},
      {{"help", "play"}, "--exit-at-end", ""},
      {{"help", "play"}, "scale 1 is 640 x 480", ""},
      {{"help", "play"}, "Enter plays it\nagain, Esc or a close ends it", ""},
      {{"help", "play"}, "cartoons/window.conf", ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    const LaunchResult run = Launch(c.args);
    EXPECT_EQ(run.code, 0) << shown;
    EXPECT_NE(run.out.find(c.part), std::string::npos) << shown << ": got " << run.out;
    // An empty string is found at position 0 of any text, so without this test the cases that
    // forbid nothing would fail.
    if (!c.not_part.empty()) {
      EXPECT_EQ(run.out.find(c.not_part), std::string::npos) << shown << ": got " << run.out;
    }
  }
}

TEST(Launcher, RecordPassesOnlyItsOwnSettings) {
  // A key in the inherited environment would end the village run at once;
  // the launcher must not pass it on, nor an export's setting, nor one that
  // leaves a file out. The relative --out is the caller's.
  const std::string cwd = MakeTempDir("env");
  const LaunchResult run =
      Launch({"record", "villages", "--out", "rel", "--until", "2s", "--profile", "instant"},
             {{"CARTOONS_KEYS", "0ms:a"},
              {"CARTOONS_UNTIL", "100ms"},
              {"CARTOONS_GIF", "1"},
              {"CARTOONS_NO_AUDIO", "1"}},
             cwd);
  EXPECT_EQ(run.code, 124) << run.err;
  const Trace trace = ReadTrace(fs::path(cwd) / "rel" / "trace.jsonl");
  EXPECT_TRUE(trace.Of<ev::Key>().empty()) << "expected no key";
  const auto exits = trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  // 2s from the command line is 2,000,000 µs; had the inherited 100ms won, the exit would stand at
  // 100,000.
  EXPECT_EQ(exits[0].t_us, 2000000);
  EXPECT_EQ(exits[0].code, 124);
  EXPECT_TRUE(fs::exists(fs::path(cwd) / "rel" / "final.png"));
  // CARTOONS_GIF=1 must not add this file, and CARTOONS_NO_AUDIO=1 must not take away the sound
  // checked next.
  EXPECT_FALSE(fs::exists(fs::path(cwd) / "rel" / "video.gif")) << "expected no GIF";
  EXPECT_TRUE(fs::exists(fs::path(cwd) / "rel" / "audio.wav")) << "expected the sound";
}

TEST(Launcher, RecordRefusesAVideoNameTakenByADirectory) {
  // A directory in the way of video.mp4: one line says so, exit code 2, and
  // nothing runs.
  const std::string out = MakeTempDir("novideo");
  fs::create_directory(fs::path(out) / "video.mp4");
  const LaunchResult run = Launch(
      {"record", "villages", "--out", out, "--until", "1s", "--profile", "instant", "--video"});
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_NE(run.err.find("video.mp4 is a directory"), std::string::npos)
      << "got '" << run.err << "'";
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1)
      << "expected one line, got '" << run.err << "'";
  // The output directory exists beforehand here, so the absent trace is the sign that no run
  // began.
  EXPECT_FALSE(fs::exists(fs::path(out) / "trace.jsonl")) << "expected nothing to run";
  EXPECT_TRUE(fs::is_directory(fs::path(out) / "video.mp4")) << "expected it left alone";
}

TEST(Launcher, RecordDeliversScriptKeysAndTheProgramsExitCode) {
  const Recording r = Record("villages", {"--profile", "instant", "--keys", "500ms:Esc"});
  // The program ended itself on Esc; a run cut off by its time limit would give 124.
  EXPECT_EQ(r.exit_code, 0);
  const auto keys = r.trace.Of<ev::Key>();
  ASSERT_EQ(keys.size(), 1u);
  // 500ms in microseconds. Esc is ASCII 27 and has scan code 1 on a PC keyboard.
  EXPECT_EQ(keys[0].t_us, 500000);
  EXPECT_EQ(keys[0].ascii, 27);
  EXPECT_EQ(keys[0].scan, 1);
}

}  // namespace
