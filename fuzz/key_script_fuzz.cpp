// The key script parser on any text: no crash, no sanitizer report, and a
// script it accepts has a key in every item and no negative time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "keyboard/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pc::Expected<std::vector<pc::KeyScriptItem>> script = pc::ParseKeyScript(text);
  if (!script) {
    if (script.error().message.empty()) std::abort();
    return 0;
  }
  for (const pc::KeyScriptItem& item : *script) {
    if (item.keys.empty() || (!item.after_wait && item.at < 0)) std::abort();
  }
  return 0;
}
