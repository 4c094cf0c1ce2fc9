/*
 * Loads the encoder's module from beside the program on first need and asks its entry for a sink.
 */
#include "frontends/headless/video_sink.h"

#include <dlfcn.h>

#include <filesystem>

#include "base/executable_directory.h"

namespace pc {

namespace {

constexpr const char* kModuleName = "libcartoons_video.so";

using OpenFunction = decltype(&CartoonsOpenVideo);

// The module stays loaded for the rest of the process once it is needed.
Expected<OpenFunction> LoadModule() {
  // Keeps the entry once a load has succeeded; after a failure it is still null, so the next call
  // tries again.
  static OpenFunction open = nullptr;
  if (open != nullptr) return open;
  const std::string path = (std::filesystem::path(ExecutableDirectory()) / kModuleName).string();
  // RTLD_NOW resolves the module's functions here, so that a missing one is an error now and not a
  // crash in mid-recording.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return Missing(std::string("cannot load the video encoder: ") + dlerror());
  open = reinterpret_cast<OpenFunction>(dlsym(module, "CartoonsOpenVideo"));
  if (open == nullptr) return Invalid(path + " has no video entry");
  return open;
}

}  // namespace

Expected<std::unique_ptr<VideoSink>> OpenVideoSink(std::iostream& out, int audio_rate,
                                                   const PictureLook& look, bool text_track) {
  const Expected<OpenFunction> open = LoadModule();
  if (!open) return open.error();
  // Stands as the result if the entry returns without setting it.
  Expected<std::unique_ptr<VideoSink>> opened = Invalid("the video encoder did not answer");
  (*open)(&out, audio_rate, &look, text_track, &opened);
  return opened;
}

}  // namespace pc
