/*
 * Checks how a key script's text becomes a list of items, each with a time or a wait and the keys
 * to press, and how single keys are found by name or by character. The script tests run tables of
 * good and bad text through ParseKeyScript() and compare the items field by field, or look for a
 * part of the error. The key tests call KeyByName() and KeyOfChar() directly and compare codes.
 * Show() only puts items into words for a failed check.
 */
#include "keyboard/key_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pc {
namespace {

constexpr KeyStroke kEnter{13, 0x1C};
constexpr KeyStroke kEsc{27, 0x01};

std::string Show(const std::vector<KeyScriptItem>& items) {
  std::ostringstream out;
  for (const KeyScriptItem& item : items) {
    out << (item.after_wait ? std::string("wait") : std::to_string(item.at)) << ":";
    // int{} makes the codes print as numbers; a byte-sized type would go to the stream as a
    // character.
    for (const KeyStroke& k : item.keys) out << "(" << int{k.ascii} << "," << int{k.scan} << ")";
    out << " ";
  }
  return out.str();
}

bool Same(const std::vector<KeyScriptItem>& a, const std::vector<KeyScriptItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].after_wait != b[i].after_wait || a[i].at != b[i].at || a[i].keys != b[i].keys) {
      return false;
    }
  }
  return true;
}

// Items are written as after_wait, time in microseconds, keys: {false, 2500000, {kEsc}} is Esc at
// 2.5 s. An item after a wait has time 0, and Same() compares that too.
struct GoodCase {
  std::string script;
  std::vector<KeyScriptItem> expected;
};

TEST(ParseKeyScript, GoodScriptsGiveTheirKeysAndTimes) {
  // The hard rows are those where ':' is in the time as well as after it. "1:30:Enter" is Enter at
  // 90 s and "1:30::" is the ':' key at 90 s, while "1:0" has no key left if read as minutes and
  // seconds, so it is the '0' key at 1 s. A comma inside a closed string does not split items, and
  // a lone quote before a comma is itself the key.
  const GoodCase cases[] = {
      {"", {}},
      {"1s:Enter", {{false, 1000000, {kEnter}}}},
      {"wait:Esc", {{true, 0, {kEsc}}}},
      {"500ms:enter, 2.5s:ESC", {{false, 500000, {kEnter}}, {false, 2500000, {kEsc}}}},
      {"1m:F1,1m:F12", {{false, 60000000, {{0, 0x3B}}}, {false, 60000000, {{0, 0x86}}}}},
      {"0ms:a,0ms:A,0ms:1",
       {{false, 0, {{'a', 0x1E}}}, {false, 0, {{'A', 0x1E}}}, {false, 0, {{'1', 0x02}}}}},
      {"1s:Up,1s:Del", {{false, 1000000, {{0, 0x48}}}, {false, 1000000, {{0, 0x53}}}}},
      // Times in every form of time_text.h, minutes and seconds taking their ':'.
      {"90:Enter,1m30s:Esc", {{false, 90000000, {kEnter}}, {false, 90000000, {kEsc}}}},
      {"1:30:Enter", {{false, 90000000, {kEnter}}}},
      {"1:30::", {{false, 90000000, {{':', 0x27}}}}},
      {"1:0", {{false, 1000000, {{'0', 0x0B}}}}},
      // One character keys that look like separators.
      {"1s::", {{false, 1000000, {{':', 0x27}}}}},
      {"1s:\"", {{false, 1000000, {{'"', 0x28}}}}},
      {"1s:\",2s:x", {{false, 1000000, {{'"', 0x28}}}, {false, 2000000, {{'x', 0x2D}}}}},
      {"1s: ", {{false, 1000000, {{' ', 0x39}}}}},
      // Strings: commas inside do not split items.
      {"wait:\"a,b\"", {{true, 0, {{'a', 0x1E}, {',', 0x33}, {'b', 0x30}}}}},
      {"1s:\",\"", {{false, 1000000, {{',', 0x33}}}}},
      {"1s:\"hi\" ,wait:Enter",
       {{false, 1000000, {{'h', 0x23}, {'i', 0x17}}}, {true, 0, {kEnter}}}},
      // Cyrillic letters: the code page 866 byte, on the Russian layout's keys.
      {"1s:Й", {{false, 1000000, {{0x89, 0x10}}}}},
      {"1s:\"Да\"", {{false, 1000000, {{0x84, 0x26}, {0xA0, 0x21}}}}},
      {"1s:я,1s:ё", {{false, 1000000, {{0xEF, 0x2C}}}, {false, 1000000, {{0xF1, 0x29}}}}},
  };
  for (const GoodCase& c : cases) {
    const auto items = ParseKeyScript(c.script);
    // ASSERT, since the next check reads *items.
    ASSERT_TRUE(items) << c.script << ": expected a script, got error: " << items.error().message;
    EXPECT_TRUE(Same(*items, c.expected))
        << c.script << ": expected " << Show(c.expected) << ", got " << Show(*items);
  }
}

struct BadCase {
  std::string script;
  std::string message_part;  // what the error must name
};

TEST(ParseKeyScript, BadScriptsNameTheProblem) {
  // Items are counted from 1 in the messages, and a trailing comma makes an empty one. "1:30" is
  // read like "1:0" above, as key "30" at 1 s, and no key has that name.
  const BadCase cases[] = {
      {"Enter", "no ':'"},
      {"1s", "no ':'"},
      {"1s:Enter,", "item 2: empty item"},
      {"1s:Enter,,2s:Esc", "item 2: empty item"},
      {"1x:Enter", "bad time \"1x\""},
      {"-1s:Enter", "bad time \"-1s\""},
      {":Enter", "bad time \"\""},
      {"soon:Enter",
       "bad time \"soon\" (expected a time such as 90, 90s, 1m30s, 1:30, 1500ms or 12.5s, or "
       "wait)"},
      {"601m:Enter", "bad time \"601m\" (more than 600m, the longest run)"},
      {"1:30", "unknown key \"30\""},
      {"1s:", "no key"},
      {"1s:Enter,2s:Return", "item 2: unknown key \"Return\""},
      {"1s:F13", "unknown key \"F13\""},
      {"1s:ab", "unknown key \"ab\""},
      {"1s:\"abc", "closing"},
      {"1s:\"\"", "empty string"},
      {"1s:\"ab\"c", "text after the string"},
      {"1s:\"a€\"", "outside code page 866"},
      // Malformed UTF-8: a cut-off sequence, a bad continuation, a stray continuation.
      {"1s:\"a\xD0\"", "bad UTF-8"},
      {"1s:\"\xD0z\"", "bad UTF-8"},
      {"1s:\"\x80\"", "bad UTF-8"},
      {"1s:€", "unknown key"},
  };
  for (const BadCase& c : cases) {
    const auto items = ParseKeyScript(c.script);
    // Show(*items) is evaluated only when the check fails, that is, when there are items to show.
    ASSERT_FALSE(items) << c.script << ": expected an error, got " << Show(*items);
    const std::string& error = items.error().message;
    EXPECT_NE(error.find(c.message_part), std::string::npos)
        << c.script << ": expected an error naming '" << c.message_part << "', got '" << error
        << "'";
  }
}

TEST(KeyByName, NamedKeysHaveTheirScanCodes) {
  // Keys without a character have ascii 0. The scan codes are not one run: F1 is 0x3B and F10
  // 0x44, nine on, but F11 is 0x85.
  const struct {
    const char* name;
    KeyStroke key;
  } cases[] = {
      {"Enter", kEnter},        {"Esc", kEsc},       {"Space", {32, 0x39}}, {"Tab", {9, 0x0F}},
      {"Backspace", {8, 0x0E}}, {"Down", {0, 0x50}}, {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}},
      {"Home", {0, 0x47}},      {"End", {0, 0x4F}},  {"PgUp", {0, 0x49}},   {"PgDn", {0, 0x51}},
      {"Ins", {0, 0x52}},       {"F10", {0, 0x44}},  {"F11", {0, 0x85}},
  };
  for (const auto& c : cases) {
    const auto key = KeyByName(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name << ": expected (" << int{c.key.ascii} << "," << int{c.key.scan}
                           << "), got (" << int{key->ascii} << "," << int{key->scan} << ")";
  }
}

TEST(KeyOfChar, CharactersSitOnTheirKeys) {
  // The lower-case Russian letters lie in two blocks of code page 866: п at 0xAF ends the first
  // and р at 0xE0 starts the second, so both sides of the gap are tried.
  const struct {
    unsigned char c;
    std::uint8_t scan;
  } cases[] = {
      {'z', 0x2C},  {'?', 0x35}, {'~', 0x29}, {'0', 0x0B}, {13, 0x1C}, {3, 0x2E},  // Ctrl+C
      {0x80, 0x21},                                                                // А on F
      {0x9F, 0x2C},                                                                // Я on Z
      {0xAF, 0x22},                                                                // п on G
      {0xE0, 0x23},                                                                // р on H
      {0xB3, 0x00},  // box drawing: no key
  };
  for (const auto& c : cases) {
    const KeyStroke key = KeyOfChar(c.c);
    // The character is kept even where no key carries it: 0xB3 comes back with scan 0.
    EXPECT_EQ(key.ascii, c.c);
    EXPECT_EQ(key.scan, c.scan) << "char " << int{c.c} << ": expected scan " << int{c.scan}
                                << ", got " << int{key.scan};
  }
}

}  // namespace
}  // namespace pc
