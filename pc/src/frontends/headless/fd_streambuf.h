// FdStreamBuf: a stream buffer over an open file descriptor, for files
// whose every failure must be seen. It keeps the reason of the first
// write, seek or close that failed (later writes do nothing and fail too), so
// a caller can say why a file is not whole, including a failure that shows
// only when the last bytes are flushed or the file is closed:
//
//   FdStreamBuf buffer(fd);
//   std::ostream out(&buffer);
//   out << ...;
//   if (Expected<Done> closed = buffer.Close(); !closed) Report(closed.error().message);
//
// Seeks (a header patched at the end) flush the buffer first. A file open
// for reading too can be read back (a muxer moving its index to the front):
// reads and writes share one position, as in a file stream, and a read
// writes out what is buffered first.
#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <vector>

#include "base/expected.h"

namespace pc {

class FdStreamBuf : public std::streambuf {
 public:
  // Takes over `fd`, open for writing (and reading, to read it back).
  explicit FdStreamBuf(int fd);
  ~FdStreamBuf() override;
  FdStreamBuf(const FdStreamBuf&) = delete;
  FdStreamBuf& operator=(const FdStreamBuf&) = delete;

  // Writes out what is buffered; an error with the reason when anything
  // written did not reach the file.
  Expected<Done> Flush();
  // Flushes and closes the file; an error with the reason when anything
  // written did not reach it.
  Expected<Done> Close();
  // The file's descriptor, -1 once closed.
  int fd() const { return fd_; }
  // The reason of the first failure, empty while everything went through.
  const std::string& error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int_type underflow() override;
  int sync() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  // Writes out what is buffered; false once anything failed.
  bool Drain();
  // Forgets what was read ahead, moving the file's position back to where
  // the reader is: the next write goes there.
  bool DropReadAhead();
  void Fail(const char* what, int error_number);

  int fd_;
  std::vector<char> buffer_;
  std::vector<char> read_ahead_;
  std::string error_;
};

}  // namespace pc
