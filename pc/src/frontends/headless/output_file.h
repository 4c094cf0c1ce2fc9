// Output files of a recording, written under a temporary name beside their
// final one and renamed to it only once whole: a final name never holds a
// file cut short by a full disk, a failed write or an interrupted run.
//
//   Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir / "trace.jsonl");
//   (*file)->stream() << ...;
//   if (Expected<Done> kept = (*file)->Commit(); !kept) Report(kept.error().message);
//
// Nothing is written through a symbolic link: whatever has the temporary
// name is removed and the file created anew, and the rename replaces a link
// at the final name instead of following it. A directory at the final name
// is refused at once. An OutputFile discarded, or destroyed without a
// successful Commit, leaves neither name behind. The temporary name is
// ".NAME.partial" beside the final one.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "base/expected.h"
#include "frontends/headless/fd_streambuf.h"

namespace pc {

class OutputFile {
 public:
  static Expected<std::unique_ptr<OutputFile>> Create(const std::filesystem::path& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  // The reason the first failed write failed; empty while all went through.
  const std::string& error() const { return buffer_.error(); }
  // Flushes and closes the file and gives it its final name; an error with
  // the reason when a write, the close or the rename failed (nothing is then
  // left under either name).
  Expected<Done> Commit();
  // Closes and removes the temporary file at once: a file that cannot be
  // whole gives its space back. Later writes fail.
  void Discard();

 private:
  OutputFile(std::filesystem::path path, int fd);

  std::filesystem::path path_;
  FdStreamBuf buffer_;
  std::ostream stream_;
  bool done_ = false;  // committed or discarded
};

}  // namespace pc
