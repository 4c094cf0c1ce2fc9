/*
 * Gathers writes in one buffer and reads ahead into another, over a descriptor with a single
 * position. overflow, underflow, sync and seekoff therefore first call DropReadAhead, then Drain,
 * so that the descriptor stands where the caller has got to. The first failure stays in error_ and
 * makes later operations fail too.
 */
#include "frontends/headless/fd_streambuf.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

FdStreamBuf::FdStreamBuf(int fd) : fd_(fd), buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// Buffered bytes are not written here, so Close has to come first for a file that is to be
// complete.
FdStreamBuf::~FdStreamBuf() {
  if (fd_ >= 0) ::close(fd_);
}

Expected<Done> FdStreamBuf::Flush() {
  if (fd_ < 0) return Invalid(error_.empty() ? "the file is already closed" : error_);
  if (!Drain()) return Invalid(error_);
  return Done{};
}

Expected<Done> FdStreamBuf::Close() {
  if (fd_ < 0) return Invalid(error_.empty() ? "the file is already closed" : error_);
  Drain();
  if (::close(fd_) != 0 && error_.empty()) Fail("cannot close the file", errno);
  // Cleared even when close fails, so the destructor cannot close a number the system may have
  // given to another file.
  fd_ = -1;
  if (!error_.empty()) return Invalid(error_);
  return Done{};
}

// A write may take only part: of 65536 bytes it takes 40000, and the loop goes on with the other
// 25536. An interrupted write is tried again. After a failure the buffer is emptied all the same,
// its unwritten bytes dropped.
bool FdStreamBuf::Drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (error_.empty() && next < end) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (n > 0) {
      next += n;
    } else if (n < 0 && errno != EINTR) {
      Fail("cannot write", errno);
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_.empty();
}

void FdStreamBuf::Fail(const char* what, int error_number) {
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(error_number);
}

// With 100 bytes read ahead and 30 consumed, the descriptor moves back by 70.
bool FdStreamBuf::DropReadAhead() {
  const off_t unread = egptr() - gptr();
  setg(nullptr, nullptr, nullptr);
  if (unread > 0 && ::lseek(fd_, -unread, SEEK_CUR) < 0) Fail("cannot seek", errno);
  return error_.empty();
}

// An eof argument only asks for room; not_eof then turns it into a value that means success.
FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
  if (fd_ < 0 || !DropReadAhead() || !Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

FdStreamBuf::int_type FdStreamBuf::underflow() {
  if (fd_ < 0 || !DropReadAhead() || !Drain()) return traits_type::eof();
  read_ahead_.resize(kBufferSize);
  ssize_t n = -1;
  while (n < 0) {
    n = ::read(fd_, read_ahead_.data(), read_ahead_.size());
    if (n < 0 && errno != EINTR) {
      Fail("cannot read", errno);
      return traits_type::eof();
    }
  }
  // The end of the file is not a failure, so error_ stays empty.
  if (n == 0) return traits_type::eof();
  setg(read_ahead_.data(), read_ahead_.data(), read_ahead_.data() + n);
  // The next write finds no room and comes through overflow, which moves
  // the position back from what was read ahead.
  setp(nullptr, nullptr);
  return traits_type::to_int_type(*gptr());
}

int FdStreamBuf::sync() {
  return fd_ >= 0 && DropReadAhead() && Drain() ? 0 : -1;
}

FdStreamBuf::pos_type FdStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                           std::ios_base::openmode) {
  // Draining first also makes an offset from the current position count the bytes still buffered.
  if (fd_ < 0 || !DropReadAhead() || !Drain()) return pos_type(off_type(-1));
  const int whence = dir == std::ios_base::beg   ? SEEK_SET
                     : dir == std::ios_base::cur ? SEEK_CUR
                                                 : SEEK_END;
  const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
  if (at < 0) {
    Fail("cannot seek", errno);
    return pos_type(off_type(-1));
  }
  return pos_type(static_cast<off_type>(at));
}

FdStreamBuf::pos_type FdStreamBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace pc
