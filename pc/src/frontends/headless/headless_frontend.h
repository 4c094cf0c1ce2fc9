// The headless frontend: runs in virtual time as fast as the host can and
// records the run into the output directory: trace.jsonl, final.png,
// wait-N.png, shot-MS.png, audio.wav and, when asked, video.mp4.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"
#include "machine/settings.h"

namespace pc {

// nullptr, with the reason in `error`, when the settings or the output
// directory are unusable.
std::unique_ptr<Frontend> MakeHeadlessFrontend(const Settings& settings, std::string& error);

}  // namespace pc
