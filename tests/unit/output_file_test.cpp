// Output files of a recording: whole under their final name or not there at
// all, never written through a link nor named when one was put in their
// place, and every failed write seen, even one that shows only when the
// file is closed.
#include "frontends/headless/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_dir_test.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so line ends compare byte for byte. A file that cannot be opened gives an empty
// string just as an empty file does, which is why the tests ask for existence separately.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class OutputFileTest : public test::TempDirTest {
 protected:
  // Writes `text` into a new output file at `name` and commits it.
  Expected<Done> WriteWhole(const std::string& name, const std::string& text) {
    Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / name);
    // Returned before the stream is touched, since without a file there is no pointer to follow.
    if (!file) return file.error();
    (*file)->stream() << text;
    // The stream's state is not looked at here, so a failed write can reach the caller only
    // through what Commit returns.
    return (*file)->Commit();
  }
};

TEST_F(OutputFileTest, TheFileHasItsNameOnlyOnceCommitted) {
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / "trace.jsonl");
  ASSERT_TRUE(file) << file.error().message;
  (*file)->stream() << "one line\n";
  // The temporary name stands in the same directory, with a dot in front and ".partial" behind:
  // "trace.jsonl" is written as ".trace.jsonl.partial".
  EXPECT_FALSE(fs::exists(dir_ / "trace.jsonl")) << "expected no final name before the commit";
  EXPECT_TRUE(fs::exists(dir_ / ".trace.jsonl.partial"));
  const Expected<Done> kept = (*file)->Commit();
  ASSERT_TRUE(kept) << kept.error().message;
  // Read while the OutputFile still exists, so the bytes must have been put out by Commit and not
  // by the destructor.
  EXPECT_EQ(Contents(dir_ / "trace.jsonl"), "one line\n");
  EXPECT_FALSE(fs::exists(dir_ / ".trace.jsonl.partial")) << "expected the temporary name gone";
}

TEST_F(OutputFileTest, AFileNotCommittedLeavesNeitherName) {
  std::ofstream(dir_ / "final.png") << "an earlier picture";
  {
    // The inner scope ends without a commit, so the destructor alone has to remove the temporary
    // file.
    Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / "final.png");
    ASSERT_TRUE(file) << file.error().message;
    (*file)->stream() << "half a picture";
  }
  EXPECT_EQ(Contents(dir_ / "final.png"), "an earlier picture") << "expected it untouched";
  EXPECT_FALSE(fs::exists(dir_ / ".final.png.partial"));
  Expected<std::unique_ptr<OutputFile>> discarded = OutputFile::Create(dir_ / "audio.wav");
  ASSERT_TRUE(discarded);
  (*discarded)->Discard();
  // `discarded` is still alive here, so the removal is the work of Discard itself.
  EXPECT_FALSE(fs::exists(dir_ / ".audio.wav.partial")) << "expected it removed at once";
  EXPECT_FALSE((*discarded)->Commit()) << "a discarded file cannot be committed";
  EXPECT_FALSE(fs::exists(dir_ / "audio.wav"));
}

// The first round puts the link at the final name, the second at the temporary name that
// "audio.wav" is written under.
TEST_F(OutputFileTest, LinksAtEitherNameAreReplacedNeverFollowed) {
  const fs::path target = dir_ / "precious.txt";
  for (const char* link : {"trace.jsonl", ".audio.wav.partial"}) {
    // Opening for output truncates, so each round starts from the same text even after a round
    // that went wrong.
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, dir_ / link);
    const std::string name = link[0] == '.' ? "audio.wav" : link;
    const Expected<Done> kept = WriteWhole(name, "new");
    ASSERT_TRUE(kept) << link << ": " << kept.error().message;
    EXPECT_EQ(Contents(target), "keep me") << link << ": expected the link's target untouched";
    // Asks about the name itself. Contents follows links, so it could not tell a new file from a
    // link to one.
    EXPECT_FALSE(fs::is_symlink(dir_ / name)) << link;
    EXPECT_EQ(Contents(dir_ / name), "new") << link;
  }
}

TEST_F(OutputFileTest, ALinkPutAtTheTemporaryNameWhileWritingIsNeitherWrittenNorNamed) {
  const fs::path target = dir_ / "precious.txt";
  std::ofstream(target) << "keep me";
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / "trace.jsonl");
  ASSERT_TRUE(file) << file.error().message;
  (*file)->stream() << "a first line\n";
  fs::create_symlink(target, dir_ / "swap");
  // A link cannot be created over an existing name, but a rename replaces what is there, so the
  // temporary name passes straight from the written file to the link.
  fs::rename(dir_ / "swap", dir_ / ".trace.jsonl.partial");
  (*file)->stream() << "and more\n";
  const Expected<Done> kept = (*file)->Commit();
  ASSERT_FALSE(kept) << "expected the commit to see the name holds another file";
  EXPECT_EQ(kept.error().message, "another file was put in its place while it was written");
  EXPECT_EQ(Contents(target), "keep me");
  // symlink_status looks at the link itself. Plain exists follows it, and would call a link with
  // no target absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "trace.jsonl")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / ".trace.jsonl.partial")));
}

TEST_F(OutputFileTest, ADirectoryAtTheNameIsRefusedAtOnce) {
  fs::create_directory(dir_ / "video.mp4");
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / "video.mp4");
  ASSERT_FALSE(file);
  // Only a part is searched for, so the message may say more around it.
  EXPECT_NE(file.error().message.find("cannot create the file: a directory has its name"),
            std::string::npos)
      << "got '" << file.error().message << "'";
  EXPECT_FALSE(fs::exists(dir_ / ".video.mp4.partial"));
}

TEST_F(OutputFileTest, AFileThatCannotBeCreatedSaysWhy) {
  const Expected<std::unique_ptr<OutputFile>> file =
      OutputFile::Create(dir_ / "no-such-folder" / "trace.jsonl");
  ASSERT_FALSE(file);
  const std::string& why = file.error().message;
  // The reason names the folder that is missing, not the file that was asked for.
  EXPECT_TRUE(why.starts_with("cannot create the file: ") &&
              why.ends_with("no-such-folder: No such file or directory"))
      << "got '" << why << "'";
}

TEST_F(OutputFileTest, WhatWasWrittenReadsBackAndWritesGoOnWhereTheyWere) {
  // A muxer's last pass: reading ahead of where it writes, in the one file.
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_ / "video.mp4");
  ASSERT_TRUE(file) << file.error().message;
  std::iostream& io = (*file)->stream();
  io << "0123456789";
  io.seekg(2);
  // Four zeroed bytes for reads of three: the last one stays zero and ends the string.
  char read[4] = {};
  ASSERT_TRUE(io.read(read, 3)) << "expected the buffered bytes readable";
  EXPECT_EQ(std::string(read), "234");
  // Reading three bytes from 2 leaves the position at 5, and reading and writing share it. So "ab"
  // replaces "56" and gives "01234ab789".
  io << "ab";  // at the reader's position, not past what the buffer read ahead
  io.seekg(8);
  ASSERT_TRUE(io.read(read, 3).eof()) << "expected a short read at the end";
  // The short read from 8 got two of three bytes and set the end and fail bits. While those stand,
  // seekp and the write after it would do nothing.
  io.clear();
  io.seekp(0, std::ios_base::end);
  io << "!";
  const Expected<Done> kept = (*file)->Commit();
  ASSERT_TRUE(kept) << kept.error().message;
  EXPECT_EQ(Contents(dir_ / "video.mp4"), "01234ab789!");
}

// /dev/full takes every write and fails it: a small write sits in the buffer
// and fails only when the file is closed.
TEST(FdStreamBuf, AWriteFailingOnlyAtTheCloseIsReported) {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "no /dev/full here";
  FdStreamBuf buffer(fd);
  std::ostream out(&buffer);
  out << "a short trace line\n";
  EXPECT_TRUE(out.good()) << "expected the write buffered";
  EXPECT_TRUE(buffer.error().empty());
  // Close writes out what is buffered, so the device's refusal first shows here.
  const Expected<Done> closed = buffer.Close();
  ASSERT_FALSE(closed) << "expected the failed write reported at the close";
  EXPECT_EQ(closed.error().message, "cannot write: No space left on device");
}

}  // namespace
}  // namespace pc
