#include "keyboard/typed_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pc {
namespace {

std::string Show(KeyStroke key) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "ascii %d scan 0x%02X", key.ascii, key.scan);
  return buf;
}

struct TextCase {
  const char* utf8;
  std::vector<KeyStroke> expected;
};

TEST(KeysOfText, CharactersInCodePage866WithTheirKeys) {
  const TextCase cases[] = {
      {"a", {{'a', 0x1E}}},
      {"A", {{'A', 0x1E}}},  // Shift is in the text
      {"!", {{'!', 0x02}}},  // Shift+1
      {" ", {{' ', 0x39}}},
      {"\xD0\x96", {{0x86, 0x27}}},        // Ж on the ; key
      {"\xD1\x8F", {{0xEF, 0x2C}}},        // я on the Z key
      {"\xD1\x91", {{0xF1, 0x29}}},        // ё on the ` key
      {"ok", {{'o', 0x18}, {'k', 0x25}}},  // several characters at once
      {"\xE2\x82\xAC", {}},                // € is not in code page 866
      {"\xF0\x9F\x98\x80", {}},            // nor is an emoji
      {"\xD0", {}},                        // a cut sequence
      {"\xFFx", {{'x', 0x2D}}},            // a stray byte is skipped
  };
  for (const TextCase& c : cases) {
    const std::vector<KeyStroke> got = KeysOfText(c.utf8);
    ASSERT_EQ(got.size(), c.expected.size()) << "text \"" << c.utf8 << "\": expected "
                                             << c.expected.size() << " keys, got " << got.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.expected[i]) << "text \"" << c.utf8 << "\" key " << i << ": expected "
                                       << Show(c.expected[i]) << ", got " << Show(got[i]);
    }
  }
}

}  // namespace
}  // namespace pc
