// Output files of a recording, written under a temporary name beside their
// final one and renamed to it only once whole: a final name never holds a
// file cut short by a full disk, a failed write or an interrupted run.
//
//   Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir, "trace.jsonl");
//   (*file)->stream() << ...;
//   if (Expected<Done> kept = (*file)->Commit(); !kept) Report(kept.error().message);
//
// The file is made in its directory's descriptor (output_directory.h) and
// written only through the descriptor that created it, never opened again
// by name: whatever had the temporary name is removed and the file created
// anew, a link put there later is never written through, and the rename
// replaces a link at the final name instead of following it. Once renamed,
// the final name must hold the file written; when something else was put
// in its place meanwhile, the name is removed and Commit fails. A directory
// at the final name is refused at once. An OutputFile discarded, or
// destroyed without a successful Commit, leaves neither name behind. The
// temporary name is ".NAME.partial" beside the final one.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/expected.h"
#include "frontends/headless/fd_streambuf.h"
#include "frontends/headless/file_id.h"
#include "frontends/headless/output_directory.h"

namespace pc {

class OutputFile {
 public:
  // A new file `name` in `dir`, which the file keeps open while it lives.
  static Expected<std::unique_ptr<OutputFile>> Create(std::shared_ptr<const OutputDirectory> dir,
                                                      const std::string& name);
  // The same in the directory `path` is in, for a file on its own.
  static Expected<std::unique_ptr<OutputFile>> Create(const std::filesystem::path& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Read and write: a writer may read back what it wrote.
  std::iostream& stream() { return stream_; }
  // The reason the first failed write failed; empty while all went through.
  const std::string& error() const { return buffer_.error(); }
  // The file being written, which a recording keeps when it removes an
  // earlier run's files.
  std::optional<FileId> id() const { return id_; }
  // Flushes and closes the file and gives it its final name; an error with
  // the reason when a write, the close or the rename failed, or the name
  // came to hold another file (nothing is then left under either name).
  Expected<Done> Commit();
  // Closes and removes the temporary file at once: a file that cannot be
  // whole gives its space back. Later writes fail.
  void Discard();

 private:
  OutputFile(std::shared_ptr<const OutputDirectory> dir, std::string name, int fd);

  std::shared_ptr<const OutputDirectory> dir_;
  std::string name_;
  std::string temporary_;
  FdStreamBuf buffer_;
  std::iostream stream_;
  std::optional<FileId> id_;
  bool done_ = false;  // committed or discarded
};

}  // namespace pc
