// ByteWriter and ByteReader: values as bytes and back, for what one process
// of a run hands another (the player's knowledge, a host's calls) and for a
// run's state kept outside it. Little-endian, fixed widths, a length before
// every string and list; a reader that runs short or is handed a length
// beyond what is left fails from then on and reads only zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pc {

class ByteWriter {
 public:
  template <typename T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  void Put(T value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
  }
  void PutBytes(std::span<const std::uint8_t> bytes) {
    Put<std::uint64_t>(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void PutString(std::string_view text) {
    PutBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <typename T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T> T Get() {
    T value{};
    if (const std::uint8_t* at = Take(sizeof(T))) std::memcpy(&value, at, sizeof(T));
    return value;
  }
  std::vector<std::uint8_t> GetBytes() {
    const std::size_t n = Length();
    const std::uint8_t* at = Take(n);
    return at == nullptr ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(at, at + n);
  }
  std::string GetString() {
    const std::size_t n = Length();
    const std::uint8_t* at = Take(n);
    return at == nullptr ? std::string{} : std::string(reinterpret_cast<const char*>(at), n);
  }
  // The length of a list that follows, each element at least `least`
  // bytes: 0, and the reader failed, when that many cannot be there.
  std::size_t Length(std::size_t least = 1) {
    const auto n = Get<std::uint64_t>();
    if (least == 0 ? n > kMaxLength : n > left() / least) {
      ok_ = false;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }

  // Whether everything asked for was there.
  bool ok() const { return ok_; }
  // Whether everything was read, and nothing was missing.
  bool done() const { return ok_ && at_ == bytes_.size(); }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  // A list of elements of no bytes is still bounded.
  static constexpr std::uint64_t kMaxLength = 1 << 20;

  const std::uint8_t* Take(std::size_t n) {
    if (!ok_ || n > left()) {
      ok_ = false;
      return nullptr;
    }
    const std::uint8_t* at = bytes_.data() + at_;
    at_ += n;
    return at;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace pc
