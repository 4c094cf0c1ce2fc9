// FileFailures: where a recording says what went wrong with its files in
// its output directory, one line each on standard error,
//
//   headless: recordings/villages/wait-3.png: No space left on device
//
// A failure fails the run (its exit code is 74, base/exit_codes.h); a
// warning leaves the exit code alone.
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/output_directory.h"

namespace pc {

class FileFailures {
 public:
  explicit FileFailures(std::shared_ptr<const OutputDirectory> dir) : dir_(std::move(dir)) {}

  // The file `name` in the directory failed for the reason `why`.
  void Failed(const std::string& name, const std::string& why);
  void Warn(const std::string& name, const std::string& why) const;
  // Some file failed.
  bool any() const { return any_; }

 private:
  std::shared_ptr<const OutputDirectory> dir_;
  bool any_ = false;
};

}  // namespace pc
