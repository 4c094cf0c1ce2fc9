// SmallBuffer<T, N>: scratch room for n elements, on the stack when n <= N
// and on the heap beyond, for the shapes whose sizes are small but unbounded.
// The elements are left uninitialised on the stack (value-initialised on the
// heap); the buffer cannot be copied, as its pointer may lead into itself.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace pc::raster {

template <class T, std::size_t N>
class SmallBuffer {
 public:
  explicit SmallBuffer(std::size_t n) : size_(n) {
    if (n > N) {
      heap_.resize(n);
      data_ = heap_.data();
    }
  }
  SmallBuffer(const SmallBuffer&) = delete;
  SmallBuffer& operator=(const SmallBuffer&) = delete;

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::array<T, N> local_;
  std::vector<T> heap_;
  T* data_ = local_.data();
  std::size_t size_;
};

}  // namespace pc::raster
