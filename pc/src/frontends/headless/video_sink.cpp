#include "frontends/headless/video_sink.h"

#include <dlfcn.h>

#include <filesystem>

#include "base/executable_directory.h"

namespace pc {

namespace {

constexpr const char* kModuleName = "libcartoons_video.so";

using OpenFunction = VideoSink* (*)(const char*, int, std::string*);

// The module stays loaded for the rest of the process once it is needed.
OpenFunction LoadModule(std::string& error) {
  static OpenFunction open = nullptr;
  if (open != nullptr) return open;
  const std::string path = (std::filesystem::path(ExecutableDirectory()) / kModuleName).string();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error = std::string("cannot load the video encoder: ") + dlerror();
    return nullptr;
  }
  open = reinterpret_cast<OpenFunction>(dlsym(module, "CartoonsOpenVideo"));
  if (open == nullptr) error = path + " has no video entry";
  return open;
}

}  // namespace

std::unique_ptr<VideoSink> OpenVideoSink(const std::string& path, int audio_rate,
                                         std::string& error) {
  const OpenFunction open = LoadModule(error);
  if (open == nullptr) return nullptr;
  return std::unique_ptr<VideoSink>(open(path.c_str(), audio_rate, &error));
}

}  // namespace pc
