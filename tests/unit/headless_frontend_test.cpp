/*
 * Feeds the headless recorder retraces and events with made-up times, then reads back the
 * pictures, trace and sound it leaves on disk. The fixture holds the directory, the options and
 * the screen; options are set before Make(), which builds the recorder from them. RunRetraces()
 * then shows the screen at 70 retraces a second, OnEvent() reports what the program does in
 * between, and OnEnd() closes the run. Two tests take other ways in: one runs a small program
 * under RunMachine(), one passes settings through environment variables.
 */
#include "frontends/headless/headless_frontend.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clock/profile.h"
#include "flat_screen.h"
#include "machine/run_loop.h"
#include "pc/console.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class KeyLog : public KeySink {
 public:
  void Press(KeyStroke key) override { keys.push_back(key); }
  std::vector<KeyStroke> keys;
};

// Each time is worked out from the retrace's number, not by adding up a rounded period, so
// rounding does not build up: retrace 1 is at 14286, yet retrace 175 is at exactly 2500000, where
// 175 steps of 14286 would give 2500050.
Micros RetraceTime(int n) {
  return std::llround(n * 1e6 / 70);
}

// The grey level of a recorded PNG's first pixel, or -1 if it is not there.
int PngLevel(const fs::path& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return -1;
  // The format is set before the buffer is sized, since PNG_IMAGE_SIZE takes the bytes per pixel
  // from it.
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr);
  png_image_free(&png);
  return ok ? rgb[0] : -1;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sample `i` of a recorded audio.wav's bytes, after the 44-byte header.
std::int16_t Sample(const std::string& wav, std::size_t i) {
  // The bytes go through unsigned char so that a low byte of 0x80 or more is not sign-extended
  // over the high one: 0x9C, 0x00 give 156, not -100. The index is not checked here; callers
  // assert the file's size first.
  return static_cast<std::int16_t>(static_cast<unsigned char>(wav[44 + 2 * i]) |
                                   (static_cast<unsigned char>(wav[45 + 2 * i]) << 8));
}

class HeadlessFrontendTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("headless_test_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown(), so what it left is cleared here too. The
    // directory itself is not created; a test that needs it before Make() does so.
    fs::remove_all(dir_);
    options_.out_dir = (dir_ / "out").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns null after a recorded failure, as an ASSERT_ macro cannot end a function that returns
  // a value. The text after << is evaluated only when the check fails, so error() is not asked for
  // on success.
  std::unique_ptr<Frontend> Make() {
    Expected<std::unique_ptr<Frontend>> frontend = MakeHeadlessFrontend(options_);
    EXPECT_TRUE(frontend) << frontend.error().message;
    return frontend ? std::move(*frontend) : nullptr;
  }

  // Runs retraces up to time `until`, the screen showing the retrace's number.
  void RunRetraces(Frontend& f, int& n, Micros until) {
    // The caller keeps `n`, so a second call goes on with the next retrace. A retrace at `until`
    // itself is included: up to 100000 the last is number 7, at exactly 100000.
    for (; RetraceTime(n) <= until; ++n) {
      screen_.level = static_cast<std::uint8_t>(n);
      f.OnRetrace(RetraceTime(n), screen_, true);
    }
  }

  fs::path out() const { return dir_ / "out"; }

  fs::path dir_;
  HeadlessOptions options_;
  test::FlatScreen screen_;
};

TEST_F(HeadlessFrontendTest, ShotsShowTheLastRetraceAtOrBeforeTheirTime) {
  // Retrace 175 is at exactly 2500 ms, retrace 176 at 2514.286 ms.
  options_.shots = {2514300, 2500000, 2510000, 2500000, 2514285};
  auto f = Make();
  ASSERT_NE(f, nullptr);
  int n = 0;
  RunRetraces(*f, n, 3000000);
  f->OnEnd(3000000, 0, screen_);
  // Five requests name four files, as 2500000 is given twice, and they are not in order of time.
  // Request 2514285 falls one microsecond before retrace 176, rounded to 2514286, so it still
  // shows 175. Whole milliseconds are named without a fraction, others with three digits, as in
  // 2514.300.
  const struct {
    const char* file;
    int level;
  } cases[] = {
      {"shot-2500.png", 175},
      {"shot-2510.png", 175},
      {"shot-2514.285.png", 175},
      {"shot-2514.300.png", 176},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PngLevel(out() / c.file), c.level)
        << c.file << ": expected the picture of retrace " << c.level;
  }
}

// When keys come is the key schedule's (key_schedule_test.cpp); the
// recorder pictures each wait and presses what the schedule gives.
TEST_F(HeadlessFrontendTest, EachWaitIsPicturedAndAnsweredByTheSchedule) {
  auto f = Make();
  ASSERT_NE(f, nullptr);
  int n = 0;
  RunRetraces(*f, n, 100000);
  f->OnEvent(100000, WaitEvent{});
  EXPECT_EQ(PngLevel(out() / "wait-1.png"), 7) << "the screen when the wait began";
  EXPECT_EQ(f->NextKeyDue(100000), 1100000);
  KeyLog keys;
  f->PollKeys(1100000, keys);
  // The inner parentheses keep the comma in the braces from splitting the macro's argument.
  EXPECT_EQ(keys.keys, std::vector<KeyStroke>{(KeyStroke{13, 0x1C})});
}

TEST_F(HeadlessFrontendTest, ARecordingBeginsBeforeTheFirstEventAtItsMomentThoughNoRetraceShowsIt) {
  // The mode changes at 10 ms and its retraces start afresh: none shows
  // 20 ms, the next comes at 30 ms, after a sound and a wait.
  options_.from = 20000;
  auto f = Make();
  ASSERT_NE(f, nullptr);
  screen_.level = 3;
  f->OnRetrace(0, screen_, true);
  f->OnEvent(10000, ModeEvent{640, 350, 2});
  f->OnEvent(25000, SoundEvent{440, 440});
  f->OnEvent(26000, WaitEvent{});
  f->OnRetrace(30000, screen_, false);
  f->OnEnd(40000, 0, screen_);
  // The mode change at 10 ms is before the start, so it leaves no line, and the first line carries
  // the asked-for 20000 rather than the time of the sound that follows it.
  const std::vector<std::string> expected = {
      R"({"t_us":20000,"ev":"from"})",
      R"({"t_us":25000,"ev":"sound","hz":440,"actual_hz":440})",
      R"({"t_us":26000,"ev":"wait"})",
      R"({"t_us":40000,"ev":"exit","code":0})",
  };
  EXPECT_EQ(Lines(out() / "trace.jsonl"), expected);
  // At 26 ms the last screen shown is that of the retrace at 0, before the recording's start; the
  // next one comes only at 30 ms.
  EXPECT_EQ(PngLevel(out() / "wait-1.png"), 3);
}

TEST_F(HeadlessFrontendTest, EndWritesFinalPictureExitLineAndAudioOfTheRunsLength) {
  options_.shots = {9000000};
  auto f = Make();
  ASSERT_NE(f, nullptr);
  int n = 0;
  RunRetraces(*f, n, 1000000);
  f->OnEvent(1000000, SoundEvent{440, 440.01});
  RunRetraces(*f, n, 1500000);
  f->OnEvent(1500000, NoSoundEvent{});
  f->OnEvent(2000000, ExitEvent{124});
  // The last retrace showed level 105, at 1.5 s. The level changes after it, so 99 in final.png
  // proves that the picture comes from the screen given to OnEnd().
  screen_.level = 99;
  f->OnEnd(2000000, 124, screen_);

  EXPECT_EQ(PngLevel(out() / "final.png"), 99);
  EXPECT_FALSE(fs::exists(out() / "shot-9000.png")) << "a shot after a cut-off is not taken";
  const auto lines = Lines(out() / "trace.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"t_us":1000000,"ev":"sound","hz":440,"actual_hz":440.01})");
  EXPECT_EQ(lines[2], R"({"t_us":2000000,"ev":"exit","code":124})") << "one exit line";

  const std::string bytes = FileBytes(out() / "audio.wav");
  ASSERT_EQ(bytes.size(), 44u + 2 * 88200) << "expected 2 s of 44.1 kHz audio";
  // Sample 44100 is at 1 s and 66150 at 1.5 s, the times the tone starts and stops.
  int loud_before = 0, loud_during = 0, loud_after = 0;
  for (std::size_t i = 0; i < 88200; ++i) {
    const bool loud = std::abs(Sample(bytes, i)) > 1000;
    (i < 44100 ? loud_before : i < 66150 ? loud_during : loud_after) += loud;
  }
  EXPECT_EQ(loud_before, 0);
  EXPECT_GT(loud_during, 20000) << "expected the tone between 1 s and 1.5 s";
  EXPECT_LT(loud_after, 20) << "expected silence after the stop";
}

TEST_F(HeadlessFrontendTest, ToneSoundingAtTheEndFadesOutBeforeTheFileEnds) {
  // The run is cut off at 2 s, on a retrace, with a 440 Hz tone still on.
  auto f = Make();
  ASSERT_NE(f, nullptr);
  f->OnEvent(1000000, SoundEvent{440, 440});
  int n = 0;
  RunRetraces(*f, n, 2000000);
  f->OnEnd(2000000, 124, screen_);

  const std::string bytes = FileBytes(out() / "audio.wav");
  ASSERT_EQ(bytes.size(), 44u + 2 * 88200) << "expected 2 s of 44.1 kHz audio";
  int loud_near_end = 0;
  // From 10 ms to 1 ms before the end: 397 samples, of which over 300 must be loud. The final
  // millisecond is left out for the fade.
  for (std::size_t i = 88200 - 441; i < 88200 - 44; ++i)
    loud_near_end += std::abs(Sample(bytes, i)) > 1000;
  EXPECT_GT(loud_near_end, 300) << "expected the tone to sound until shortly before the end";
  for (std::size_t i = 88200 - 20; i < 88200; ++i) {
    EXPECT_EQ(Sample(bytes, i), 0) << "sample " << i << ": expected the tone faded out by the end";
  }
}

TEST_F(HeadlessFrontendTest, EveryFileOfAnEarlierRunIsRemovedAndNothingElse) {
  // A name has to match as a whole: digits are needed after wait-, and nothing may follow .png. A
  // leading dot with .partial goes only where the name between them is a recording's own.
  const struct {
    const char* name;
    bool stays;
  } cases[] = {
      {"trace.jsonl", false},     {"final.png", false},          {"audio.wav", false},
      {"video.mp4", false},       {"wait-2.png", false},         {"shot-1000.png", false},
      {"shot-2.500.png", false},  {".final.png.partial", false}, {"notes.txt", true},
      {"wait-.png", true},        {"wait-2.png.orig", true},     {"shot-1000.5x.png", true},
      {"shot-1.2.png.bak", true}, {"myshot-1.png", true},        {".notes.txt.partial", true},
  };
  fs::create_directories(out());
  for (const auto& c : cases) std::ofstream(out() / c.name) << "x";
  // A link under a recording's name goes, what it points to stays; a
  // directory stays.
  std::ofstream(dir_ / "elsewhere.png") << "x";
  fs::create_symlink(dir_ / "elsewhere.png", out() / "wait-9.png");
  fs::create_directory(out() / "shot-5.png");
  auto f = Make();
  ASSERT_NE(f, nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(out() / c.name), c.stays)
        << c.name << (c.stays ? ": expected it kept" : ": expected it removed");
  }
  EXPECT_FALSE(fs::is_symlink(out() / "wait-9.png")) << "expected the link removed";
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere.png")) << "expected the link's target kept";
  EXPECT_TRUE(fs::is_directory(out() / "shot-5.png")) << "expected the directory kept";
}

TEST_F(HeadlessFrontendTest, AnExportThatCannotBeWrittenFailsTheRunOrWarnsAsItsRowSays) {
  // A directory that appears under an export's name once the run has begun
  // keeps the file from its name; the video's module is not beside the
  // tests, so the video fails sooner, as it is opened: it warns either way.
  for (const RecordingExport& row : kExports) {
    SCOPED_TRACE(row.file);
    // The directory put under the previous row's name would otherwise still be there.
    fs::remove_all(out());
    options_.exports = {{&row, 500000}};
    // Capture starts before Make(), since the video's warning comes as it is opened.
    testing::internal::CaptureStderr();
    auto f = Make();
    ASSERT_NE(f, nullptr);
    fs::create_directory(out() / row.file);
    int n = 0;
    RunRetraces(*f, n, 1000000);
    f->OnEnd(1000000, 0, screen_);
    const std::string said = testing::internal::GetCapturedStderr();
    const bool fails = row.on_failure == ExportFailure::kFailsTheRun;
    EXPECT_EQ(f->OutputFailed(), fails) << (fails ? "expected exit 74" : "expected the exit kept");
    const std::string warning = (out() / row.file).string() + ": ";
    EXPECT_NE(said.find(warning), std::string::npos) << "expected it said, got '" << said << "'";
    if (!fails) {
      EXPECT_NE(said.find(std::string(" (") + row.lost + ")\n"), std::string::npos) << said;
    }
    EXPECT_TRUE(fs::is_directory(out() / row.file)) << "expected the directory left alone";
    EXPECT_FALSE(fs::exists(out() / (std::string(".") + row.file + ".partial")));
    EXPECT_TRUE(fs::exists(out() / "trace.jsonl")) << "expected the rest of the recording";
  }
}

// Ctrl+C or SIGTERM while a tone sounds: the run ends at the next retrace
// with the speaker silenced, and the files are finished under their names.
void ToneThenStopSignal() {
  Sound(440);
  Delay(200);
  // The signal does not end the program on the spot: retrace 14 was at exactly 200 ms, so the stop
  // waits for retrace 15 at 214286, 14.286 ms into the next Delay.
  std::raise(SIGTERM);
  Delay(5000);
}

TEST_F(HeadlessFrontendTest, AStopSignalEndsTheRunWithTheSpeakerSilencedAndTheFilesWhole) {
  MachineSettings settings;
  settings.program = "test";
  settings.profile = FindProfile("instant");
  settings.driver_dir = CARTOONS_BIN_DIR;
  int code = -1;
  {
    const std::unique_ptr<Frontend> frontend = Make();
    code = RunMachine(settings, *frontend, ToneThenStopSignal);
  }
  // 128 plus SIGTERM's number, 15.
  EXPECT_EQ(code, 143);
  const auto lines = Lines(out() / "trace.jsonl");
  ASSERT_GE(lines.size(), 3u);
  // Stopped at the first retrace after 200 ms: 15 retraces of the text mode.
  EXPECT_EQ(lines[lines.size() - 2], R"({"t_us":214286,"ev":"nosound"})");
  EXPECT_EQ(lines.back(), R"({"t_us":214286,"ev":"exit","code":143})");
  // 214286 microseconds at 44100 Hz are 9450.01 samples, rounded up to 9451 of two bytes each.
  EXPECT_EQ(fs::file_size(out() / "audio.wav"), 44u + 2 * 9451) << "expected 214.286 ms of sound";
  for (const char* name : {"final.png", ".trace.jsonl.partial", ".audio.wav.partial"}) {
    EXPECT_EQ(fs::exists(out() / name), name[0] != '.') << name;
  }
}

TEST_F(HeadlessFrontendTest, UnusableSettingsAreRefused) {
  // This file lies beside dir_, not in it, so TearDown() does not reach it and the test removes it
  // itself.
  std::ofstream(dir_.string() + "_file") << "x";
  const struct {
    std::string out_dir, keys, message_part;
  } cases[] = {
      {dir_.string() + "_file", "", "not a directory"},
      {dir_.string() + "_file/sub", "", "cannot create output directory"},
      {(dir_ / "ok").string(), "1s:Nope", "unknown key \"Nope\""},
  };
  for (const auto& c : cases) {
    setenv("CARTOONS_OUT", c.out_dir.c_str(), 1);
    // Without a script the variable is unset, so that neither the shell's value nor an earlier
    // row's is read.
    if (c.keys.empty()) {
      unsetenv("CARTOONS_KEYS");
    } else {
      setenv("CARTOONS_KEYS", c.keys.c_str(), 1);
    }
    // The options are read, then the recorder made from them, as a program does.
    std::string why;
    // Either step may refuse; `why` takes the message from whichever did. If both accept, it stays
    // empty and the search below fails.
    Expected<HeadlessOptions> options = ReadHeadlessOptions("test");
    if (!options) {
      why = options.error().message;
    } else {
      Expected<std::unique_ptr<Frontend>> made = MakeHeadlessFrontend(*options);
      EXPECT_FALSE(made) << c.out_dir;
      if (!made) why = made.error().message;
    }
    EXPECT_NE(why.find(c.message_part), std::string::npos)
        << "expected an error naming '" << c.message_part << "', got '" << why << "'";
  }
  unsetenv("CARTOONS_OUT");
  unsetenv("CARTOONS_KEYS");
  fs::remove(dir_.string() + "_file");
}

}  // namespace
}  // namespace pc
