/*
 * Writes values with ByteWriter and reads them back with ByteReader in the same order, then checks
 * that damaged input gives zeros and a failed reader instead of invented values.
 */
#include "base/byte_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace pc {
namespace {

TEST(ByteCodecTest, ValuesComeBackAsTheyWent) {
  enum class Kind : std::uint8_t { kA, kB };
  ByteWriter w;
  w.Put<std::int64_t>(std::numeric_limits<std::int64_t>::min());
  w.Put<double>(0.1);
  w.Put(Kind::kB);
  // The bare literal ends at its first NUL, so only "ab" is written; the next line gives a length
  // of 3 to keep the NUL inside.
  w.PutString("ab\0c");
  w.PutString(std::string("x\0y", 3));
  w.PutBytes(std::vector<std::uint8_t>{1, 2, 255});
  ByteReader r(w.bytes());
  EXPECT_EQ(r.Get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(r.Get<double>(), 0.1);
  EXPECT_EQ(r.Get<Kind>(), Kind::kB);
  EXPECT_EQ(r.GetString(), "ab");
  EXPECT_EQ(r.GetString(), std::string("x\0y", 3));
  EXPECT_EQ(r.GetBytes(), (std::vector<std::uint8_t>{1, 2, 255}));
  EXPECT_TRUE(r.done());
}

TEST(ByteCodecTest, AShortOrLyingInputFailsAndReadsZeros) {
  ByteWriter w;
  w.Put<std::uint32_t>(7);
  std::vector<std::uint8_t> bytes = w.Take();
  bytes.pop_back();
  ByteReader short_one(bytes);
  EXPECT_EQ(short_one.Get<std::uint32_t>(), 0u);
  EXPECT_FALSE(short_one.ok());

  // A list said to be far longer than the bytes left is refused before
  // anything is allocated for it.
  ByteWriter lying;
  lying.Put<std::uint64_t>(std::uint64_t{1} << 60);
  lying.Put<std::uint32_t>(1);
  ByteReader r(lying.bytes());
  EXPECT_EQ(r.GetString(), "");
  EXPECT_FALSE(r.ok());
  // Failure sticks: a 1 was written after the false length, yet this read gives 0.
  EXPECT_EQ(r.Get<std::uint32_t>(), 0u);
  EXPECT_FALSE(r.done());
}

}  // namespace
}  // namespace pc
