// An earlier run's files in a recording's directory: every one checked
// before any is removed, and a removal that still fails half-way said with
// what is gone and what is left. The attributes need a file system that
// keeps them and the right to set them (root on ext4); without, the test
// says so and skips.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frontends/headless/output_directory.h"
#include "frontends/headless/recording_names.h"
#include "temp_dir_test.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class EarlierRecordingTest : public test::TempDirTest {
 protected:
  void TearDown() override {
    if (immutable_) SetImmutable(false);
    TempDirTest::TearDown();
  }

  // chattr +i or -i on final.png; false where that cannot be done here.
  bool SetImmutable(bool on) {
    const int fd = open((dir_ / "final.png").c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
    immutable_ = done && on;
    return done;
  }

  bool immutable_ = false;
};

TEST_F(EarlierRecordingTest, AFileThatCannotGoIsFoundFirstAndAFailedRemovalSaysWhatIsLeft) {
  for (const char* name : {"audio.wav", "final.png", "trace.jsonl", "wait-1.png", "notes.txt"}) {
    std::ofstream(dir_ / name) << name;
  }
  if (!SetImmutable(true)) GTEST_SKIP() << "no immutable attribute here";
  const Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Open(dir_);
  ASSERT_TRUE(dir) << dir.error().message;

  const Expected<Done> checked = CheckEarlierRecordingRemovable(**dir);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error().message, "cannot remove " + (dir_ / "final.png").string() +
                                         " of an earlier run: it is immutable (nothing was "
                                         "removed)");
  EXPECT_TRUE(fs::exists(dir_ / "audio.wav")) << "expected the check to remove nothing";

  // The removal on its own, as when the file turned immutable after the
  // check: in the order of the names, audio.wav goes before final.png stops it.
  const Expected<Done> removed = RemoveEarlierRecording(**dir, {});
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error().message, "cannot remove " + (dir_ / "final.png").string() +
                                         " of an earlier run: Operation not permitted (removed: "
                                         "audio.wav; left: final.png, trace.jsonl, wait-1.png)");
  EXPECT_FALSE(fs::exists(dir_ / "audio.wav"));
  for (const char* name : {"final.png", "trace.jsonl", "wait-1.png", "notes.txt"}) {
    EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  }
}

}  // namespace
}  // namespace pc
