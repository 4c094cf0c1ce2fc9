/*
 * Checks option values and words the errors for the user. Each check gives back a usable value, or
 * just Done, or an error whose message names the bad input. UsageError prints such a message and
 * supplies the exit code to return. CheckOutDirectory only looks at the disk and creates nothing.
 */
#include "option_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/exit_codes.h"
#include "clock/profile.h"
#include "clock/time_text.h"
#include "picture/picture_look.h"
#include "timeline/speed.h"

namespace cartoons {

pc::Expected<const Cartoon*> CheckCartoon(const std::string& name) {
  const Cartoon* cartoon = FindCartoon(name);
  if (cartoon == nullptr) {
    return pc::Invalid("unknown cartoon \"" + name + "\" (`cartoons list` shows the cartoons)");
  }
  // A known name without its program is reported through Missing rather than Invalid, which keeps
  // it apart from a mistyped name.
  if (!IsBuilt(*cartoon)) {
    return pc::Missing("cartoon " + name + " is not built yet (no program " +
                       (BinDirectory() / cartoon->name).string() + ")");
  }
  return cartoon;
}

pc::Expected<pc::Done> CheckProfile(const std::string& profile) {
  if (pc::FindProfile(profile) != nullptr) return pc::Done{};
  return pc::Invalid("unknown profile \"" + profile + "\" (known: " + pc::ProfileNames() + ")");
}

pc::Expected<pc::Micros> CheckTime(const std::string& option, const std::string& text) {
  const pc::Expected<pc::Micros> t = pc::ParseTime(text);
  if (t) return *t;
  return pc::Invalid("bad " + option + " time \"" + text + "\" (" + t.error().message + ")");
}

pc::Expected<pc::Done> CheckSpeed(const std::string& speed) {
  const pc::Expected<pc::Speed> parsed = pc::ParseSpeed(speed);
  if (parsed) return pc::Done{};
  return pc::Invalid("--speed: " + parsed.error().message);
}

pc::Expected<std::filesystem::path> CheckOutDirectory(const std::string& given) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path out = fs::absolute(given, ec);
  if (given.empty() || ec) return pc::Invalid("bad --out directory \"" + given + "\"");
  if (fs::exists(out, ec) && !fs::is_directory(out, ec)) {
    return pc::Invalid("--out " + out.string() + " is not a directory");
  }
  fs::path existing = out;
  // Climbs to the nearest ancestor that exists: for /a/b/c with only /a present it stops at /a.
  // The root has no relative path, so the loop ends there at the latest.
  while (!fs::exists(existing, ec) && existing.has_relative_path()) {
    existing = existing.parent_path();
  }
  if (!fs::is_directory(existing, ec)) {
    return pc::Invalid("cannot create --out directory " + out.string() + ": " + existing.string() +
                       " is not a directory");
  }
  // Adding an entry to a directory takes both write and search permission, so both are asked of
  // the directory where the first new entry would go.
  if (access(existing.c_str(), W_OK | X_OK) != 0) {
    // Copied first, since building the message could change errno.
    const std::string why = std::strerror(errno);
    return pc::Invalid((existing == out ? "cannot write into --out directory " + out.string()
                                        : "cannot create --out directory " + out.string() + " in " +
                                              existing.string()) +
                       ": " + why);
  }
  return out;
}

// Only what was asked for gets an entry, so without a filter or monitor the result holds no
// settings.
pc::Expected<Settings> CheckLook(const std::optional<std::string>& filter, bool monitor) {
  Settings look;
  if (filter) {
    if (const pc::Expected<pc::ScaleFilter> parsed = pc::ParseScaleFilter(*filter); !parsed) {
      return pc::Invalid("--filter: " + parsed.error().message);
    }
    look["CARTOONS_FILTER"] = *filter;
  }
  if (monitor) look["CARTOONS_MONITOR"] = "1";
  return look;
}

int UsageError(const char* command, const std::string& error) {
  std::fprintf(stderr, "cartoons %s: %s\n", command, error.c_str());
  return pc::kExitUsage;
}

}  // namespace cartoons
