// KeySchedule: the keys a recording presses, and when. It is fed the items
// of a key script (keyboard/key_script.h) and told when the program begins
// a blocking wait; it answers which keys are due at a time and when the next
// one is.
//
//   KeySchedule keys(script);             // KeySchedule() without a script
//   keys.WaitBegins(t);                   // the program waits for input at t
//   for (const KeyStroke& key : keys.TakeDue(now)) Press(key);
//   Micros next = keys.NextDue();         // kNever when no key will come
//
// A TIME:KEY item's keys are due at TIME; a wait:KEY item's keys 1 s after
// the program next begins a wait. A string's keys come 100 ms apart. A wait
// that begins while the string of an earlier wait item is still being typed
// is part of that input and takes no item; one that begins as its last key
// comes has read that key, and takes the next. Without a script, every wait
// is answered with Enter 1 s after it begins. Keys due at the same time
// come in the order they were scheduled; keys that would be due past the
// end of time (kNever) never come.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "clock/micros.h"
#include "keyboard/key_script.h"
#include "keyboard/key_stroke.h"

namespace pc {

// Without a script, a wait is answered with this key, this long after it
// begins; a player that hurries past a wait answers it the same way.
inline constexpr Micros kWaitAnswerDelay = kMicrosPerSecond;
inline constexpr KeyStroke kEnter{13, 0x1C};

class KeySchedule {
 public:
  // No script: every wait is answered with Enter.
  KeySchedule();
  // Keys from the script only.
  explicit KeySchedule(const std::vector<KeyScriptItem>& script);

  // The program begins a blocking wait at t; waits come in time order.
  void WaitBegins(Micros t);
  // The keys due at or before `now`, in order; they are not given again.
  std::vector<KeyStroke> TakeDue(Micros now);
  // When the next key is due, or kNever.
  Micros NextDue() const;

 private:
  void Schedule(Micros at, const std::vector<KeyStroke>& keys);

  bool answer_every_wait_;
  // Keys by due time; keys due at the same time keep their order.
  std::multimap<Micros, KeyStroke> due_;
  std::vector<std::vector<KeyStroke>> wait_items_;
  std::size_t next_wait_item_ = 0;
  Micros wait_keys_until_ = -1;  // when the keys of the last wait item have all come
};

}  // namespace pc
