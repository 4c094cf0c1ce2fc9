// Determinism: every cartoon the build lists, recorded twice, leaves
// byte-identical files and console output. Instant profile, cut off at two
// minutes so the long ones stay quick.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "manifest.h"
#include "recording.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// The aquarium's loop is paced by its drawing: under the instant profile it
// runs all its frames at once, which takes long to record; half a minute of
// the period profile is quick.
std::vector<std::string> ArgsFor(const std::string& cartoon) {
  if (cartoon == "aquarium") return {"--profile", "period", "--until", "30s"};
  return {"--profile", "instant", "--until", "2m"};
}

TEST(Determinism, EveryCartoonRecordedTwiceGivesTheSameBytes) {
  ASSERT_FALSE(cartoons::Manifest().empty());
  for (const cartoons::Cartoon& listed : cartoons::Manifest()) {
    const std::string cartoon(listed.name);
    const std::vector<std::string> args = ArgsFor(cartoon);
    const Recording first = Record(cartoon, args);
    const Recording second = Record(cartoon, args);
    ASSERT_EQ(first.exit_code, second.exit_code) << cartoon;
    EXPECT_EQ(first.out, second.out) << cartoon << ": the console output differs";
    const std::set<std::string> names = FileNames(first.dir);
    EXPECT_EQ(names, FileNames(second.dir)) << cartoon << ": different files";
    EXPECT_TRUE(names.contains("trace.jsonl") && names.contains("audio.wav") &&
                names.contains("final.png"))
        << cartoon << ": expected a whole recording";
    for (const std::string& name : names) {
      EXPECT_TRUE(FileBytes(fs::path(first.dir) / name) == FileBytes(fs::path(second.dir) / name))
          << cartoon << ": " << name << " differs between the two runs";
    }
  }
}

}  // namespace
