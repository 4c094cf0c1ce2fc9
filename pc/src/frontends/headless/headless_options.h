// The recorder's options, read from the environment where the launcher puts
// them:
//
//   CARTOONS_OUT    the output directory (default: recordings/<program> under
//                   the current directory)
//   CARTOONS_KEYS   the key script (keyboard/key_script.h); unset: every
//                   blocking wait is answered with Enter
//   CARTOONS_UNTIL  cut-off time (clock/cut_off.h: default 30m, at most 600m)
//   CARTOONS_FROM   the moment the recording begins (default 0, at most the
//                   cut-off): the run before it leaves nothing behind
//   CARTOONS_SHOTS  comma-separated times of shots
//   CARTOONS_FILTER, CARTOONS_MONITOR  the look of the video's pictures
//                   (picture/picture_look.h)
//
// and the settings of the optional exports (recording_files.h): a switch,
// CARTOONS_VIDEO or CARTOONS_GIF (base/environment.h: 1, yes, on or true for
// on); CARTOONS_POSTER holds the time of the poster's picture.
// CARTOONS_NO_AUDIO, a switch too, leaves audio.wav out.
#pragma once

#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/cut_off.h"
#include "clock/micros.h"
#include "frontends/headless/recording_files.h"
#include "keyboard/key_script.h"
#include "picture/picture_look.h"

namespace pc {

// An optional export asked for, with the moment it shows where its setting
// holds one.
struct ExportRequest {
  const RecordingExport* row = nullptr;
  Micros moment = 0;
};

struct HeadlessOptions {
  std::string out_dir;
  std::vector<KeyScriptItem> script;
  bool keys_given = false;
  Micros until = kDefaultCutOff;
  Micros from = 0;  // where the recording begins: the run before it leaves nothing
  std::vector<Micros> shots;
  bool audio_file = true;              // audio.wav is written
  std::vector<ExportRequest> exports;  // in the order of kExports
  PictureLook look;                    // of the exported pictures
};

Expected<HeadlessOptions> ReadHeadlessOptions(const std::string& program);

}  // namespace pc
