// What a viewer is told in the window, as a window manager reads the title
// (its X11 properties, both of them) and as the picture shows it: playing,
// paused, waiting for a key with a note over the picture, and ended with the
// last picture kept and a note saying which keys do what, which they do.
// Skips without a display or without the built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "frontends/window/state_note.h"
#include "played_program.h"
#include "x11_capture.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::milliseconds;

constexpr const char* kEndedNote = "ended: Enter plays again, Esc closes";

class ViewerStateWindowTest : public test::PlayedCartoonTest {
 protected:
  void SetUp() override { Open({"cartoons", "bun", "tank"}, "viewer-state"); }

  // Waits for the title, then checks that both of the window's names say it
  // alike, in ASCII, which reads the same in every encoding they may have,
  // and WM_NAME as STRING, the type tools that match it read.
  void ExpectTitle(const test::PlayedProgram& played, const std::string& title,
                   milliseconds limit = milliseconds(10000)) const {
    ASSERT_TRUE(played.WaitForTitle(title, limit))
        << "expected \"" << title << "\", the title says \""
        << test::WindowTitle(display_, *played.window()) << "\"";
    const test::WindowNames names = test::WindowNamesOf(display_, *played.window());
    EXPECT_EQ(names.net_wm_name, title) << "_NET_WM_NAME";
    EXPECT_EQ(names.wm_name, title) << "WM_NAME";
    EXPECT_EQ(names.wm_name_type, "STRING") << "WM_NAME's type";
    EXPECT_TRUE(std::all_of(title.begin(), title.end(), [](char c) { return c > 0; })) << "ASCII";
  }

  // The window of 640 x 480 shows the recorder's picture with the note over
  // it: under the note, something else; elsewhere the picture, but for a
  // blinking text cursor (one character cell at most).
  void ExpectNoteOver(const test::PlayedProgram& played, const std::string& picture,
                      const std::string& note) const {
    const RgbImage native = test::ReadPng(dir_ / picture);
    ASSERT_GT(native.width, 0) << "the recorder wrote no " << picture;
    const RgbImage expected = test::InLetterbox(native, 640, 480);
    const RgbImage shot = test::CaptureSoon(display_, *played.window());
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const PixelRect box = DrawStateNote(note, {640, 480}).rect();
    int under_note = 0;
    PixelRect elsewhere{640, 480, 0, 0};  // around the differences outside the note, as corners
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * 640 + x) * 3;
        if (std::equal(&shot.rgb[at], &shot.rgb[at] + 3, &expected.rgb[at])) continue;
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) {
          ++under_note;
          continue;
        }
        elsewhere = {std::min(elsewhere.x, x), std::min(elsewhere.y, y),
                     std::max(elsewhere.w, x + 1), std::max(elsewhere.h, y + 1)};
      }
    }
    EXPECT_GT(under_note, 0) << "no note over " << picture;
    // A text cell of 9 x 16 is 8 x 19.2 here, with an edge pixel softened
    // on each side.
    EXPECT_LE(elsewhere.w - elsewhere.x, 10) << picture << " differs beyond a cursor";
    EXPECT_LE(elsewhere.h - elsewhere.y, 22) << picture << " differs beyond a cursor";
  }

  // Sends keys (xdotool's names) to the window.
  void Press(const test::PlayedProgram& played, const std::string& keys) const {
    const std::string id = std::to_string(*played.window());
    ASSERT_EQ(test::RunToEnd({"xdotool", "windowfocus", "--sync", id}), 0);
    ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", keys}), 0);
  }
};

TEST_F(ViewerStateWindowTest, TheTitleAndTheNoteSayHowItPlaysAndTheEndTakesTheKeysTheNoteNames) {
  // bun waits for a key on its last scene at 19.5 s and ends at the key,
  // with a line on the text screen.
  ASSERT_EQ(test::Record("bun", dir_, {}, "25s"), 0);
  test::PlayedProgram played(display_, "bun", {(test::kBinDir / "bun").string()},
                             {"CARTOONS_AT=18s", "CARTOONS_SCALE=1", "CARTOONS_MUTE=1"});
  ASSERT_TRUE(played.window()) << "no window titled bun appeared";
  ExpectTitle(played, "bun - playing");
  ExpectTitle(played, "bun - waiting for a key");
  ExpectNoteOver(played, "wait-1.png", "waiting for a key");

  Press(played, "alt+p");
  ExpectTitle(played, "bun - paused", milliseconds(2000));
  Press(played, "alt+p");
  ExpectTitle(played, "bun - waiting for a key", milliseconds(2000));
  // The answer ends the cartoon; the bar the time keys showed hides.
  std::this_thread::sleep_for(milliseconds(3200));
  Press(played, "Return");
  ExpectTitle(played, std::string("bun - ") + kEndedNote, milliseconds(5000));
  ExpectNoteOver(played, "final.png", kEndedNote);

  Press(played, "x");
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_EQ(test::WindowTitle(display_, *played.window()), std::string("bun - ") + kEndedNote)
      << "a key the note does not name does nothing";
  Press(played, "Return");
  ExpectTitle(played, "bun - playing", milliseconds(5000));
  test::RequestClose(display_, *played.window());
  EXPECT_EQ(played.WaitExit(milliseconds(5000)), 130);
}

TEST_F(ViewerStateWindowTest, ACartoonThatEndsByItselfKeepsItsLastPictureUntilEsc) {
  // tank ends by itself 8.2 s after its start.
  test::PlayedProgram played(display_, "tank", {(test::kBinDir / "tank").string()},
                             {"CARTOONS_AT=7s", "CARTOONS_SCALE=1", "CARTOONS_MUTE=1"});
  ASSERT_TRUE(played.window()) << "no window titled tank appeared";
  ExpectTitle(played, std::string("tank - ") + kEndedNote);
  EXPECT_FALSE(played.WaitExit(milliseconds(1000))) << "the window closed with the cartoon";
  Press(played, "Escape");
  EXPECT_EQ(played.WaitExit(milliseconds(5000)), 0) << "Esc ends with the cartoon's exit code";
}

}  // namespace
}  // namespace pc
