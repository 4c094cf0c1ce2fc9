#include "frontends/headless/trace_writer.h"

#include <charconv>
#include <cmath>

namespace pc {
namespace {

using Kind = MachineEvent::Kind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kMode:
      return "mode";
    case Kind::kVisualPage:
      return "visual_page";
    case Kind::kPalette:
      return "palette";
    case Kind::kBkColor:
      return "bkcolor";
    case Kind::kSound:
      return "sound";
    case Kind::kNoSound:
      return "nosound";
    case Kind::kWait:
      return "wait";
    case Kind::kKey:
      return "key";
    case Kind::kConsole:
      return "console";
    case Kind::kExit:
      return "exit";
  }
  return "unknown";
}

// The shortest text that reads back as the same double; JSON has no NaN.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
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

void TraceWriter::Write(Micros t, const MachineEvent& e) {
  out_ << "{\"t_us\":" << t << ",\"ev\":\"" << KindName(e.kind) << '"';
  switch (e.kind) {
    case Kind::kMode:
      if (e.text) {
        out_ << ",\"text\":true";
      } else {
        out_ << ",\"w\":" << e.w << ",\"h\":" << e.h << ",\"pages\":" << e.pages;
      }
      break;
    case Kind::kVisualPage:
      out_ << ",\"page\":" << e.page;
      break;
    case Kind::kPalette:
      out_ << ",\"reg\":" << e.reg << ",\"r\":" << e.r << ",\"g\":" << e.g << ",\"b\":" << e.b;
      break;
    case Kind::kBkColor:
      out_ << ",\"color\":" << e.color;
      break;
    case Kind::kSound:
      out_ << ",\"hz\":" << e.hz << ",\"actual_hz\":" << JsonNumber(e.actual_hz);
      break;
    case Kind::kKey:
      out_ << ",\"ascii\":" << e.ascii << ",\"scan\":" << e.scan;
      break;
    case Kind::kConsole:
      out_ << ",\"text\":" << JsonString(e.console);
      break;
    case Kind::kExit:
      out_ << ",\"code\":" << e.code;
      // Only a run that leaves keys unread says so.
      if (e.keys_waiting > 0) out_ << ",\"keys_waiting\":" << e.keys_waiting;
      break;
    case Kind::kNoSound:
    case Kind::kWait:
      break;
  }
  out_ << "}\n";
}

}  // namespace pc
