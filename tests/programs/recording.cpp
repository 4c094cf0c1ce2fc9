/*
 * Runs the cartoon launcher as a child process and gathers its exit code, output and trace into a
 * Recording. Directories come from one root made at first use: Record takes a fresh one and hands
 * it to RecordIn, and MakeTempDir gives tests the same kind. The root goes when static objects are
 * destroyed at process exit, so paths handed out hold until then.
 */
#include "recording.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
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
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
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
    // The error_code overload reports file errors without throwing, as a destructor must not
    // throw.
    fs::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the directory while the first object still uses it.
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  std::string NewDir(const std::string& tag) {
    // The counter keeps repeated tags apart, for example river-1 and then river-2.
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
  // No value from Wait means the child still runs, so this goes on minute by minute with no limit
  // of its own.
  std::optional<int> code;
  while (!code) code = child.Wait(std::chrono::minutes(1));
  recording.exit_code = *code;
  recording.out = child.out();
  std::cerr << child.err();  // shown with the test's output, as the launcher said it
  recording.trace = ReadTrace(recording.dir + "/trace.jsonl");
  return recording;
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
  // Two missing files compare equal as empty strings, so a test comparing files should also check
  // that one has content.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string MakeTempDir(const std::string& tag) {
  return Root().NewDir(tag);
}
