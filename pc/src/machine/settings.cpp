/*
 * Turns the CARTOONS_* environment variables into one Settings value for a program run.
 * ReadSettings takes them one after another, keeps a default or works out a fallback where one is
 * unset or empty, and stops at the first bad value with a message in error. Env and Flag treat
 * unset and empty alike; only the key script is read without them.
 */
#include "machine/settings.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "clock/profile.h"
#include "clock/time_text.h"
#include "frontends/registry.h"
#include "keyboard/key_script.h"
#include "machine/executable_directory.h"

namespace pc {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Anything but empty or exactly "0" turns the switch on, so "no" and "00" do too.
bool Flag(const char* name) {
  const std::string v = Env(name);
  return !v.empty() && v != "0";
}

}  // namespace

std::optional<Settings> ReadSettings(const std::string& program, std::string& error) {
  Settings s;
  s.program = program;
  s.frontend = Env("CARTOONS_FRONTEND");
  if (s.frontend.empty()) s.frontend = WindowAvailable() ? "window" : "headless";
  if (s.frontend != "window" && s.frontend != "headless") {
    error = "CARTOONS_FRONTEND must be window or headless, not \"" + s.frontend + "\"";
    return std::nullopt;
  }
  if (const std::string p = Env("CARTOONS_PROFILE"); !p.empty()) s.profile = p;
  if (FindProfile(s.profile) == nullptr) {
    error = "unknown profile \"" + s.profile + "\" (known: period, instant)";
    return std::nullopt;
  }
  s.driver_dir = Env("CARTOONS_DRIVER_DIR");
  if (s.driver_dir.empty()) s.driver_dir = ExecutableDirectory();
  s.out_dir = Env("CARTOONS_OUT");
  if (s.out_dir.empty()) s.out_dir = "recordings/" + program;
  // Read with getenv, not Env, so that a script set to the empty string still sets keys_given.
  if (const char* keys = std::getenv("CARTOONS_KEYS"); keys != nullptr) {
    s.keys = keys;
    s.keys_given = true;
    std::string why;
    // Parsed here only to refuse a bad script; Settings keeps the text.
    if (!ParseKeyScript(s.keys, why)) {
      error = "bad key script: " + why;
      return std::nullopt;
    }
  }
  if (const std::string until = Env("CARTOONS_UNTIL"); !until.empty()) {
    const std::optional<Micros> t = ParseTime(until);
    if (!t) {
      error = "bad CARTOONS_UNTIL time \"" + until + "\" (e.g. 90s, 2.5m, 800ms)";
      return std::nullopt;
    }
    s.until = *t;
  }
  const std::string shots = Env("CARTOONS_SHOTS");
  // For "1s,2s" start goes 0, 3, 6 and the loop ends past size 5. A trailing comma adds no item,
  // since start then equals the size.
  for (std::size_t start = 0; start < shots.size();) {
    std::size_t end = shots.find(',', start);
    if (end == std::string::npos) end = shots.size();
    const std::string item = shots.substr(start, end - start);
    const std::optional<Micros> t = ParseTime(item);
    if (!t) {
      error = "bad shot time \"" + item + "\" in CARTOONS_SHOTS";
      return std::nullopt;
    }
    s.shots.push_back(*t);
    start = end + 1;
  }
  s.video = Flag("CARTOONS_VIDEO");
  if (const std::string scale = Env("CARTOONS_SCALE"); !scale.empty()) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(scale.data(), scale.data() + scale.size(), value);
    // from_chars stops at the first character that is no digit, so the ptr test is what refuses
    // "2x".
    if (ec != std::errc() || ptr != scale.data() + scale.size() || value < 1 || value > 8) {
      error = "CARTOONS_SCALE must be a whole number 1..8, not \"" + scale + "\"";
      return std::nullopt;
    }
    s.scale = value;
  }
  s.fullscreen = Flag("CARTOONS_FULLSCREEN");
  s.mute = Flag("CARTOONS_MUTE");
  return s;
}

}  // namespace pc
