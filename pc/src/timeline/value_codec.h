// The timeline's small values as bytes and back (base/byte_codec.h), for
// what a player hands the run it resumes (timeline/player_knowledge.h):
// flags, optional times, keys and lists of keys. Each Get returns false,
// leaving its value alone, when the bytes are not what its Put writes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/byte_codec.h"
#include "clock/micros.h"
#include "keyboard/timed_key.h"

namespace pc {

void PutFlag(ByteWriter& out, bool flag);
bool GetFlag(ByteReader& in, bool& flag);

void PutTime(ByteWriter& out, std::optional<Micros> t);
// An optional time; one before 0 is not a moment of a run.
bool GetTime(ByteReader& in, std::optional<Micros>& t);

void PutKeyStroke(ByteWriter& out, KeyStroke key);
KeyStroke GetKeyStroke(ByteReader& in);

// Keys in time order, none before 0.
void PutKeys(ByteWriter& out, std::span<const TimedKey> keys);
bool GetKeys(ByteReader& in, std::vector<TimedKey>& keys);

}  // namespace pc
