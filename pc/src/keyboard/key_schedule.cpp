/*
 * Keeps pending keys in a map ordered by due time. Timed script items enter it at construction,
 * while wait items stay in a list until WaitBegins gives one its time. TakeDue then removes keys
 * from the front.
 */
#include "keyboard/key_schedule.h"

namespace pc {
namespace {

constexpr Micros kTypingInterval = 100 * kMicrosPerMilli;  // keys of a string, 100 ms apart

// t + step, or kNever past the end of time.
Micros After(Micros t, Micros step) {
  // Compared by subtraction, since t + step itself could overflow.
  return t > kNever - step ? kNever : t + step;
}

}  // namespace

KeySchedule::KeySchedule() : answer_every_wait_(true) {}

KeySchedule::KeySchedule(const std::vector<KeyScriptItem>& script) : answer_every_wait_(false) {
  for (const KeyScriptItem& item : script) {
    if (item.after_wait) {
      wait_items_.push_back(item.keys);
    } else {
      Schedule(item.at, item.keys);
    }
  }
}

void KeySchedule::Schedule(Micros at, const std::vector<KeyStroke>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Micros step = static_cast<Micros>(i) * kTypingInterval;
    if (at > kNever - step) break;
    due_.emplace(at + step, keys[i]);
  }
}

void KeySchedule::WaitBegins(Micros t) {
  const Micros answer_at = After(t, kWaitAnswerDelay);
  if (answer_every_wait_) {
    Schedule(answer_at, {kEnter});
  } else if (next_wait_item_ < wait_items_.size() && t >= wait_keys_until_) {
    const std::vector<KeyStroke>& keys = wait_items_[next_wait_item_++];
    Schedule(answer_at, keys);
    // Three keys answering a wait at 0 s come at 1.0, 1.1 and 1.2 s: a wait at 1.1 s takes no
    // item, one at 1.2 s takes the next.
    const Micros typing = keys.empty() ? 0 : static_cast<Micros>(keys.size() - 1) * kTypingInterval;
    wait_keys_until_ = After(answer_at, typing);
  }
}

std::vector<KeyStroke> KeySchedule::TakeDue(Micros now) {
  std::vector<KeyStroke> keys;
  while (!due_.empty() && due_.begin()->first <= now) {
    keys.push_back(due_.begin()->second);
    due_.erase(due_.begin());
  }
  return keys;
}

Micros KeySchedule::NextDue() const {
  return due_.empty() ? kNever : due_.begin()->first;
}

}  // namespace pc
