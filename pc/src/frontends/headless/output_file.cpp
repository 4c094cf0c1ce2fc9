#include "frontends/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {
namespace {

namespace fs = std::filesystem;

Error Failed(const char* what, int error_number) {
  return Invalid(std::string(what) + ": " + std::strerror(error_number));
}

fs::path TemporaryName(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".partial");
}

// A new empty file at `path`'s temporary name, open for writing; an error
// with the reason when it cannot be made.
Expected<int> CreateTemporaryFile(const fs::path& path) {
  struct stat final_stat {};
  if (::lstat(path.c_str(), &final_stat) == 0 && S_ISDIR(final_stat.st_mode)) {
    return Invalid("cannot create the file: a directory has its name");
  }
  const fs::path temporary = TemporaryName(path);
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    return Failed("cannot create the file", errno);
  }
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Failed("cannot create the file", errno);
  return fd;
}

// Renames the temporary file of `path` to `path`; on failure the temporary
// file is removed and the error says why.
Expected<Done> MoveIntoPlace(const fs::path& path) {
  const fs::path temporary = TemporaryName(path);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const Error error = Failed("cannot give the file its name", errno);
    ::unlink(temporary.c_str());
    return error;
  }
  return Done{};
}

}  // namespace

Expected<std::unique_ptr<OutputFile>> OutputFile::Create(const fs::path& path) {
  const Expected<int> fd = CreateTemporaryFile(path);
  if (!fd) return fd.error();
  return std::unique_ptr<OutputFile>(new OutputFile(path, *fd));
}

OutputFile::OutputFile(fs::path path, int fd)
    : path_(std::move(path)), buffer_(fd), stream_(&buffer_) {}

OutputFile::~OutputFile() {
  Discard();
}

Expected<Done> OutputFile::Commit() {
  if (done_) return Invalid("the file is already closed");
  if (const Expected<Done> closed = buffer_.Close(); !closed) {
    Discard();
    return closed.error();
  }
  done_ = true;
  return MoveIntoPlace(path_);
}

void OutputFile::Discard() {
  if (done_) return;
  done_ = true;
  (void)buffer_.Close();
  ::unlink(TemporaryName(path_).c_str());
}

}  // namespace pc
