/*
 * Follows Linux's /proc/self/exe link to the running binary and keeps only its parent directory.
 */
#include "base/executable_directory.h"

#include <filesystem>

namespace pc {

std::string ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace pc
