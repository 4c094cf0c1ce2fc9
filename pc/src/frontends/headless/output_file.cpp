#include "frontends/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {
namespace {

namespace fs = std::filesystem;

Error Failed(const char* what, int error_number) {
  return Invalid(std::string(what) + ": " + std::strerror(error_number));
}

std::string TemporaryName(const std::string& name) {
  return "." + name + ".partial";
}

// A new empty file at `name`'s temporary name in `dir`, open for writing
// (and reading, for a writer that reads back what it wrote); an
// error with the reason when it cannot be made.
Expected<int> CreateTemporaryFile(const OutputDirectory& dir, const std::string& name) {
  struct stat final_stat {};
  if (::fstatat(dir.fd(), name.c_str(), &final_stat, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(final_stat.st_mode)) {
    return Invalid("cannot create the file: a directory has its name");
  }
  const std::string temporary = TemporaryName(name);
  if (::unlinkat(dir.fd(), temporary.c_str(), 0) != 0 && errno != ENOENT) {
    return Failed("cannot create the file", errno);
  }
  const int fd = ::openat(dir.fd(), temporary.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Failed("cannot create the file", errno);
  return fd;
}

}  // namespace

Expected<std::unique_ptr<OutputFile>> OutputFile::Create(std::shared_ptr<const OutputDirectory> dir,
                                                         const std::string& name) {
  const Expected<int> fd = CreateTemporaryFile(*dir, name);
  if (!fd) return fd.error();
  return std::unique_ptr<OutputFile>(new OutputFile(std::move(dir), name, *fd));
}

Expected<std::unique_ptr<OutputFile>> OutputFile::Create(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Open(folder);
  if (!dir) return Invalid("cannot create the file: " + dir.error().message);
  return Create(std::move(*dir), path.filename().string());
}

// Members are initialised in declaration order: temporary_ reads name_ and stream_ points at
// buffer_, so each must stay declared after the one it uses.
OutputFile::OutputFile(std::shared_ptr<const OutputDirectory> dir, std::string name, int fd)
    : dir_(std::move(dir)),
      name_(std::move(name)),
      temporary_(TemporaryName(name_)),
      buffer_(fd),
      stream_(&buffer_),
      id_(IdOf(fd)) {}

OutputFile::~OutputFile() {
  Discard();
}

Expected<Done> OutputFile::Commit() {
  if (done_) return Invalid("the file is already closed");
  if (const Expected<Done> flushed = buffer_.Flush(); !flushed) {
    Discard();
    return flushed.error();
  }
  if (::renameat(dir_->fd(), temporary_.c_str(), dir_->fd(), name_.c_str()) != 0) {
    // errno is read into the error first, since the close and unlink inside Discard can overwrite
    // it.
    const Error error = Failed("cannot give the file its name", errno);
    Discard();
    return error;
  }
  // The temporary name is gone after the rename, so a later Discard, the destructor's included,
  // has nothing to remove.
  done_ = true;
  // The file is closed only now: a name that came to hold something else
  // (a link put at the temporary name) is told from the file written.
  const bool ours = id_ && IdAt(dir_->fd(), name_.c_str()) == id_;
  const Expected<Done> closed = buffer_.Close();
  if (ours && closed) return Done{};
  ::unlinkat(dir_->fd(), name_.c_str(), 0);
  if (!ours) return Invalid("another file was put in its place while it was written");
  return closed.error();
}

void OutputFile::Discard() {
  if (done_) return;
  done_ = true;
  (void)buffer_.Close();
  ::unlinkat(dir_->fd(), temporary_.c_str(), 0);
}

}  // namespace pc
