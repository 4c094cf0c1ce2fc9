#include "recording.h"

#include <png.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

// One temporary directory per test process, holding every recording.
class TempRoot {
 public:
  TempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/cartoons-tests-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary directory from " + pattern + ": " +
                               std::strerror(errno));
    }
    path_ = pattern;
    keep_ = std::getenv("CARTOONS_KEEP_RECORDINGS") != nullptr;
    if (keep_) std::cerr << "recordings kept in " << path_ << "\n";
  }
  ~TempRoot() {
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  std::string NewDir(const std::string& tag) {
    const fs::path dir = fs::path(path_) / (tag + "-" + std::to_string(++count_));
    fs::create_directories(dir);
    return dir.string();
  }

 private:
  std::string path_;
  bool keep_ = false;
  int count_ = 0;
};

TempRoot& Root() {
  static TempRoot root;
  return root;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A minimal reader of one flat JSON object: walks its members in order.
class JsonMembers {
 public:
  explicit JsonMembers(const std::string& text) : s_(text) {}

  // Finds the member `key`; leaves the position at its value.
  bool Seek(const std::string& key) {
    pos_ = 0;
    SkipSpace();
    if (!Eat('{')) return false;
    while (true) {
      SkipSpace();
      std::string name;
      if (!ReadString(name)) return false;
      SkipSpace();
      if (!Eat(':')) return false;
      SkipSpace();
      if (name == key) return true;
      if (!SkipValue()) return false;
      SkipSpace();
      if (!Eat(',')) return false;
    }
  }

  bool ReadString(std::string& out) {
    if (!Eat('"')) return false;
    out.clear();
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= s_.size()) return false;
      const char e = s_[pos_++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'u': {
          if (pos_ + 4 > s_.size()) return false;
          const unsigned long code = std::strtoul(s_.substr(pos_, 4).c_str(), nullptr, 16);
          pos_ += 4;
          AppendUtf8(static_cast<char32_t>(code), out);
          break;
        }
        default:
          out.push_back(e);
      }
    }
    return false;
  }

  std::optional<long long> ReadInteger() {
    const char* begin = s_.c_str() + pos_;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno != 0) return std::nullopt;
    return value;
  }

 private:
  static void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }

  void SkipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }

  bool Eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Skips a string, a nested object or array, or a bare number or literal.
  bool SkipValue() {
    if (pos_ >= s_.size()) return false;
    if (s_[pos_] == '"') {
      std::string ignored;
      return ReadString(ignored);
    }
    if (s_[pos_] == '{' || s_[pos_] == '[') {
      int depth = 0;
      while (pos_ < s_.size()) {
        const char c = s_[pos_];
        if (c == '"') {
          std::string ignored;
          if (!ReadString(ignored)) return false;
          continue;
        }
        ++pos_;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
          if (--depth == 0) return true;
        }
      }
      return false;
    }
    while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '}') ++pos_;
    return true;
  }

  const std::string& s_;
  std::size_t pos_ = 0;
};

}  // namespace

Recording Record(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env) {
  return RecordIn(Root().NewDir(program), program, args, env);
}

Recording RecordIn(const std::string& dir, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) {
  Recording recording;
  recording.dir = dir;
  ChildOptions o;
  o.argv = {CARTOONS_BIN_DIR "/cartoons", "record", program, "--out", dir};
  o.argv.insert(o.argv.end(), args.begin(), args.end());
  o.env = env;
  // The launcher runs in its output directory, so that nothing it finds in
  // the current directory comes from elsewhere.
  o.cwd = dir;
  Child child(o);
  if (!child.started()) {
    recording.exit_code = 127;
    recording.out = "cannot start " + o.argv[0];
    return recording;
  }
  std::optional<int> code;
  while (!code) code = child.Wait(std::chrono::minutes(1));
  recording.exit_code = *code;
  recording.out = child.out();
  std::cerr << child.err();  // shown with the test's output, as the launcher said it
  recording.trace_lines = ReadLines(recording.dir + "/trace.jsonl");
  return recording;
}

std::array<std::uint8_t, 3> Png::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw std::runtime_error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") outside a " + std::to_string(width) + " x " +
                             std::to_string(height) + " picture");
  }
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Png ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGB;
  Png png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path + ": " + message);
  }
  return png;
}

std::vector<std::string> TraceEvents(const Recording& recording, const std::string& ev) {
  std::vector<std::string> lines;
  for (const auto& line : recording.trace_lines) {
    if (StringField(line, "ev") == ev) lines.push_back(line);
  }
  return lines;
}

std::optional<long long> IntField(const std::string& line, const std::string& key) {
  JsonMembers members(line);
  if (!members.Seek(key)) return std::nullopt;
  return members.ReadInteger();
}

std::optional<std::string> StringField(const std::string& line, const std::string& key) {
  JsonMembers members(line);
  std::string value;
  if (!members.Seek(key) || !members.ReadString(value)) return std::nullopt;
  return value;
}

long long Time(const std::string& line) {
  return IntField(line, "t_us").value_or(-1);
}

std::vector<std::string> ShotArgs(const std::vector<long long>& ms) {
  std::vector<std::string> args;
  for (const long long t : ms) {
    args.push_back("--shot");
    args.push_back(std::to_string(t) + "ms");
  }
  return args;
}

Png ReadShot(const Recording& recording, long long ms) {
  return ReadPng(recording.dir + "/shot-" + std::to_string(ms) + ".png");
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string MakeTempDir(const std::string& tag) {
  return Root().NewDir(tag);
}

std::string FaultyDriverDir(const DriverFault& fault) {
  const std::string dir = MakeTempDir("drivers");
  if (fault.file_present) {
    std::ofstream(dir + "/vga16.drv") << "this is not a driver file\n";
    fs::copy_file(CARTOONS_BIN_DIR "/triplex.fnt", dir + "/triplex.fnt");
  }
  return dir;
}
