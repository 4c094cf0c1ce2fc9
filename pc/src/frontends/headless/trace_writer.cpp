/*
 * Puts events on the stream as lines of JSON, built by hand. Write opens the object with the time
 * and the kind, std::visit picks the WriteFields overload for the event, and that one adds its
 * fields, each with a leading comma, before the object is closed. Free text goes through
 * JsonString, so that a quote or line break in it cannot end the string or the line early.
 */
#include "frontends/headless/trace_writer.h"

#include <charconv>
#include <cmath>

namespace pc {
namespace {

// The shortest text that reads back as the same double; JSON has no NaN.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // it fits.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, so that the bytes of a UTF-8 sequence, 0x80 and up, are not negative and taken for
    // control characters below.
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20) {
          out += "\\u00";
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

void TraceWriter::Write(Micros t, const MachineEvent& event) {
  out_ << "{\"t_us\":" << t << ",\"ev\":\"" << EventName(event) << '"';
  // Subtitle and caption events both reach the overload for SubtitleLine, their base.
  std::visit([this](const auto& e) { WriteFields(e); }, event);
  out_ << "}\n";
}

void TraceWriter::WriteBeginning(Micros t) {
  out_ << "{\"t_us\":" << t << ",\"ev\":\"from\"}\n";
}

void TraceWriter::WriteFields(const ModeEvent& e) {
  if (e.text()) {
    out_ << ",\"text\":true";
  } else {
    out_ << ",\"w\":" << e.w << ",\"h\":" << e.h << ",\"pages\":" << e.pages;
  }
}

void TraceWriter::WriteFields(const VisualPageEvent& e) {
  out_ << ",\"page\":" << e.page;
}

void TraceWriter::WriteFields(const PaletteEvent& e) {
  out_ << ",\"reg\":" << e.reg << ",\"r\":" << e.r << ",\"g\":" << e.g << ",\"b\":" << e.b;
}

void TraceWriter::WriteFields(const BkColorEvent& e) {
  out_ << ",\"color\":" << e.color;
}

void TraceWriter::WriteFields(const SoundEvent& e) {
  out_ << ",\"hz\":" << e.hz << ",\"actual_hz\":" << JsonNumber(e.actual_hz);
}

void TraceWriter::WriteFields(const KeyEvent& e) {
  out_ << ",\"ascii\":" << e.ascii << ",\"scan\":" << e.scan;
}

void TraceWriter::WriteFields(const ConsoleEvent& e) {
  out_ << ",\"text\":" << JsonString(e.text);
}

void TraceWriter::WriteFields(const SubtitleLine& e) {
  out_ << ",\"id\":" << e.id;
  if (e.on) {
    out_ << ",\"en\":" << JsonString(e.english) << ",\"ru\":" << JsonString(e.russian);
  } else {
    out_ << ",\"off\":true";
  }
}

void TraceWriter::WriteFields(const ExitEvent& e) {
  out_ << ",\"code\":" << e.code;
  // Left out at 0, so a missing field means that no key was left.
  if (e.keys_left > 0) out_ << ",\"keys_left\":" << e.keys_left;
}

}  // namespace pc
