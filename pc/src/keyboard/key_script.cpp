/*
 * Parses a key script in one pass from left to right, turning each item into a time or a wait and
 * the keys it presses. One parser object holds the text, the position, the item number and the
 * error. The time step has to run before the key step, because it leaves the position just after
 * the colon where the key begins. The first failure ends the parse, and the items read before it
 * are dropped.
 */
#include "keyboard/key_script.h"

#include <algorithm>
#include <string>

#include "clock/time_text.h"
#include "pc/cp866.h"

namespace pc {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads the script item by item; each Parse* step leaves `pos_` after what it read.
class ScriptParser {
 public:
  explicit ScriptParser(std::string_view script) : text_(script) {}

  Expected<std::vector<KeyScriptItem>> Parse() {
    std::vector<KeyScriptItem> items;
    // Only a wholly blank script may be without items; an empty item further on is an error.
    if (Trim(text_).empty()) return items;
    while (true) {
      ++item_number_;
      KeyScriptItem item;
      if (!ParseTime(item) || !ParseKey(item)) return Invalid(error_);
      items.push_back(std::move(item));
      if (pos_ == text_.size()) return items;
      // A successful key step stops at the end or on a comma. After a trailing comma the loop runs
      // once more and fails on the empty item.
      ++pos_;  // the comma
    }
  }

 private:
  bool Fail(const std::string& what) {
    error_ = "key script item " + std::to_string(item_number_) + ": " + what;
    return false;
  }

  static std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

  bool ParseTime(KeyScriptItem& item) {
    const std::size_t start = pos_;
    const std::size_t end = text_.find_first_of(":,", pos_);
    const std::string_view time = Trim(text_.substr(pos_, end - pos_));
    if (end == std::string_view::npos || text_[end] == ',') {
      if (time.empty()) return Fail("empty item (two commas, or a comma at the end?)");
      return Fail(Quoted(time) +
                  " has no ':' between time and key (expected TIME:KEY or wait:KEY)");
    }
    pos_ = end + 1;
    if (time == "wait") {
      item.after_wait = true;
      return true;
    }
    // A time of minutes and seconds ("1:30:Space") goes on past its ':'.
    if (const std::size_t longer = text_.find_first_of(":,", pos_);
        longer != std::string_view::npos && text_[longer] == ':') {
      // For `1:30:Space` this reads `1:30`, not `1`. For `5:"a:b"` the longer text is no time, so
      // `pos_` stays after the first colon and `5` is tried alone.
      if (const Expected<Micros> at = pc::ParseTime(Trim(text_.substr(start, longer - start)))) {
        pos_ = longer + 1;
        item.at = *at;
        return true;
      }
    }
    const Expected<Micros> at = pc::ParseTime(time);
    if (!at) {
      const std::string why = at.error().message == kTimeHint ? std::string(kTimeHint) + ", or wait"
                                                              : at.error().message;
      return Fail("bad time " + Quoted(time) + " (" + why + ")");
    }
    item.at = *at;
    return true;
  }

  bool ParseKey(KeyScriptItem& item) {
    if (OpensString()) return ParseString(item);
    const std::size_t end = std::min(text_.find(',', pos_), text_.size());
    std::string_view name = text_.substr(pos_, end - pos_);
    pos_ = end;
    // A single character is kept untrimmed, so one blank after the colon is the Space key; two
    // blanks trim to nothing and fail.
    if (name.size() > 1) name = Trim(name);
    if (name.empty()) return Fail("no key after ':'");
    const auto key = KeyByName(name);
    if (!key) {
      return Fail("unknown key " + Quoted(name) +
                  " (expected Enter, Esc, Space, Tab, Backspace, Up, Down, Left, Right, Home, "
                  "End, PgUp, PgDn, Ins, Del, F1..F12, one character, or a \"quoted string\")");
    }
    item.keys.push_back(*key);
    return true;
  }

  // A quote opens a string unless it stands alone as the key of the quote
  // character: followed by the end, or by a comma that starts the next item
  // (an item never starts with a quote, so `",",` is the string ",").
  bool OpensString() const {
    if (pos_ >= text_.size() || text_[pos_] != '"') return false;
    const std::size_t next = pos_ + 1;
    if (next == text_.size()) return false;
    if (text_[next] != ',') return true;
    // In `1:",2:a` the quote is itself the key, as `2` follows the comma; in `1:",",2:a` a second
    // quote follows, so the string is a comma.
    return next + 1 < text_.size() && text_[next + 1] == '"';
  }

  bool ParseString(KeyScriptItem& item) {
    // There is no escape: the next quote ends the string, so a string cannot hold one.
    const std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) return Fail("string without its closing '\"'");
    const std::string_view chars = text_.substr(pos_ + 1, close - pos_ - 1);
    if (chars.empty()) return Fail("empty string \"\"");
    for (std::size_t i = 0; i < chars.size();) {
      const std::size_t start = i;
      const bool decoded = NextUtf8(chars, i).has_value();
      // `NextUtf8` moves `i` past one character, whose bytes go to `KeyByName` together, so a
      // Cyrillic letter of two bytes gives one key.
      const auto key = decoded ? KeyByName(chars.substr(start, i - start)) : std::nullopt;
      if (!key) {
        return Fail("string " + Quoted(chars) + " holds a character outside code page 866" +
                    " or bad UTF-8");
      }
      item.keys.push_back(*key);
    }
    pos_ = close + 1;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] != ',') {
      return Fail("text after the string " + Quoted(chars) + " (items are separated by commas)");
    }
    return true;
  }

  // A view of the caller's text, which must outlive the parser.
  std::string_view text_;
  std::string error_;
  std::size_t pos_ = 0;
  int item_number_ = 0;
};

}  // namespace

Expected<std::vector<KeyScriptItem>> ParseKeyScript(std::string_view script) {
  return ScriptParser(script).Parse();
}

}  // namespace pc
