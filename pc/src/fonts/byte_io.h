// Little-endian byte writing and bounds-checked reading for the driver and
// font file formats. A FormatReader never reads past its buffer: every read
// reports failure instead, and a failed reader stays failed. (Named apart
// from base/byte_codec.h's ByteReader and ByteWriter: to the linker, two
// classes of one name in one namespace are one, inline members and all.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pc {

class FormatWriter {
 public:
  void Bytes(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  // Overwrites a 32-bit value written earlier at `at` (for offsets known late).
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::size_t size() const { return out_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

class FormatReader {
 public:
  explicit FormatReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  // Moves to an absolute offset; an offset past the end fails the reader.
  void Seek(std::size_t at) {
    if (at > bytes_.size()) ok_ = false;
    if (ok_) pos_ = at;
  }
  // True when `count` items of `item_size` bytes fit from `at` to the end.
  bool Fits(std::size_t at, std::size_t count, std::size_t item_size) const {
    if (at > bytes_.size()) return false;
    return count <= (bytes_.size() - at) / (item_size == 0 ? 1 : item_size);
  }
  bool Tag(std::string_view tag) {
    if (!Need(tag.size())) return false;
    const bool same = std::memcmp(bytes_.data() + pos_, tag.data(), tag.size()) == 0;
    pos_ += tag.size();
    if (!same) ok_ = false;
    return same;
  }
  std::uint8_t U8() { return Need(1) ? bytes_[pos_++] : 0; }
  std::uint16_t U16() {
    const std::uint16_t lo = U8();
    const std::uint16_t hi = U8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::uint32_t U32() {
    const std::uint32_t lo = U16();
    const std::uint32_t hi = U16();
    return lo | (hi << 16);
  }

 private:
  bool Need(std::size_t n) {
    if (!ok_ || bytes_.size() - pos_ < n) ok_ = false;
    return ok_;
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace pc
