/*
 * Writes and reads the values field by field, in the same order on both sides. Flags, times and
 * key lists are handed over only after their checks pass; GetKeyStroke checks nothing itself, so
 * its caller must look at the reader's state.
 */
#include "timeline/value_codec.h"

namespace pc {
namespace {

// A key's bytes: its time, its two codes, whether it answered a wait.
constexpr std::size_t kKeyBytes = sizeof(Micros) + 3;

}  // namespace

void PutFlag(ByteWriter& out, bool flag) {
  out.Put<std::uint8_t>(flag ? 1 : 0);
}

bool GetFlag(ByteReader& in, bool& flag) {
  const auto byte = in.Get<std::uint8_t>();
  // Bytes other than 0 and 1 are refused, so a flag has just one form for each value.
  if (!in.ok() || byte > 1) return false;
  flag = byte == 1;
  return true;
}

void PutTime(ByteWriter& out, std::optional<Micros> t) {
  PutFlag(out, t.has_value());
  if (t) out.Put(*t);
}

bool GetTime(ByteReader& in, std::optional<Micros>& t) {
  bool has = false;
  if (!GetFlag(in, has)) return false;
  // An absent time is the flag byte alone, with no time after it.
  if (!has) {
    t.reset();
    return true;
  }
  const auto at = in.Get<Micros>();
  if (!in.ok() || at < 0) return false;
  t = at;
  return true;
}

void PutKeyStroke(ByteWriter& out, KeyStroke key) {
  out.Put(key.ascii);
  out.Put(key.scan);
}

KeyStroke GetKeyStroke(ByteReader& in) {
  KeyStroke key;
  key.ascii = in.Get<std::uint8_t>();
  key.scan = in.Get<std::uint8_t>();
  return key;
}

void PutKeys(ByteWriter& out, std::span<const TimedKey> keys) {
  out.Put<std::uint64_t>(keys.size());
  for (const TimedKey& key : keys) {
    out.Put(key.t);
    PutKeyStroke(out, key.key);
    PutFlag(out, key.answer);
  }
}

bool GetKeys(ByteReader& in, std::vector<TimedKey>& keys) {
  std::vector<TimedKey> got;
  // kKeyBytes must match what PutKeys writes for one key.
  const std::size_t n = in.Length(kKeyBytes);
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    TimedKey key;
    key.t = in.Get<Micros>();
    key.key = GetKeyStroke(in);
    if (!GetFlag(in, key.answer)) return false;
    // Equal times pass: two keys may share a moment and keep their order.
    if (key.t < 0 || (!got.empty() && key.t < got.back().t)) return false;
    got.push_back(key);
  }
  // With no keys the loop checks nothing, so a failed read of the length shows here.
  if (!in.ok()) return false;
  keys = std::move(got);
  return true;
}

}  // namespace pc
