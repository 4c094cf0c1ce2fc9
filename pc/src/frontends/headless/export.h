// Export: the writer of one row of a recording's files (a row of
// kEveryRecordingFiles or kExports in recording_files.h), fed the run as it
// goes and finished at its end. The recording (recording.h) calls it from
// the program's thread, in time order, and hands it only what the
// recording holds, from the moment it begins (`cartoons record --from`) on:
//
//   export->Begin(at);              // once, when the recording begins
//   export->OnEarlierEvent(event);  // each event before that moment
//   export->OnRetrace(retrace);     // at every retrace from the beginning
//   export->AddSamples(samples);    // the sound, from the beginning
//   export->OnEvent(event);         // each event from the moment on
//   export->Finish(end);            // once, at the end of the run
//
// A call that fails returns false (Finish, an error), error() says why, and
// the recorder drops the export. An export that writes its file as the run
// goes leaves no file under either of its names when destroyed before a
// successful Finish (output_file.h); one that writes its file whole at once
// (the poster, at its moment's retrace) keeps what it wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "frontends/headless/file_id.h"
#include "machine/events.h"
#include "video/rgb_image.h"
#include "video/screen.h"

namespace pc {

// How a run ended: by itself, its end's picture on view from then on; or
// cut off at its cut-off time, or stopped by a signal, with no picture
// after that moment.
enum class RunEnding { kByItself, kCutOff, kStopped };

// A retrace as the exports see it, or the end of the run: the screen on view
// from t until the next retrace, whether its picture changed, and that
// picture at t, rendered once for all who ask. A recording that begins
// later than the run (`cartoons record --from`) has its own clock, from
// `begins` on. The end says how the run ended.
class RetraceView {
 public:
  RetraceView(Micros t, const Screen& screen, bool changed, RgbImage& picture, Micros begins = 0,
              RunEnding ending = RunEnding::kByItself)
      : t_(t),
        begins_(begins),
        screen_(screen),
        changed_(changed),
        ending_(ending),
        picture_(picture) {}

  // The run's virtual time.
  Micros t() const { return t_; }
  // The recording's time: from the moment it began, 0 for a retrace before
  // it whose picture is on view then.
  Micros recorded_t() const { return t_ > begins_ ? t_ - begins_ : 0; }
  const Screen& screen() const { return screen_; }
  bool changed() const { return changed_; }
  // At the end: how the run ended.
  RunEnding ending() const { return ending_; }
  // Whether this retrace's picture is the one on view at `at`: `at` comes
  // before the next retrace, 1 / refresh_hz seconds on.
  bool Shows(Micros at) const { return OnViewAt(t_, screen_.refresh_hz(), at); }
  // The picture at its native size.
  const RgbImage& picture() {
    if (!rendered_) screen_.Render(t_, picture_);
    rendered_ = true;
    return picture_;
  }

 private:
  Micros t_;
  Micros begins_;
  const Screen& screen_;
  bool changed_;
  RunEnding ending_;
  RgbImage& picture_;
  bool rendered_ = false;
};

// An event of the recording: at the run's time t, the recording's time
// recorded_t (0 for one before it began, which the run's exit can be),
// with the screen on view then (none before the first retrace).
struct EventView {
  Micros t;
  Micros recorded_t;
  const MachineEvent& event;
  const Screen* screen;
};

class Export {
 public:
  virtual ~Export() = default;
  // The recording begins at the run's time `at` (0: with the run).
  virtual bool Begin(Micros) { return true; }
  virtual bool OnRetrace(RetraceView& retrace) = 0;
  virtual bool AddSamples(const std::vector<std::int16_t>& samples) = 0;
  // An event of the run before the recording's moment, which leaves
  // nothing in the files, for a writer whose files depend on what came
  // before (the subtitles on view, the waits counted from the run's start).
  virtual bool OnEarlierEvent(const MachineEvent&) { return true; }
  // An event of the recording; a writer that keeps no events leaves them.
  virtual bool OnEvent(const EventView&) { return true; }
  // The run ended at end.t(), leaving end's screen on view: completes the
  // file and gives it its name.
  virtual Expected<Done> Finish(RetraceView& end) = 0;
  virtual const std::string& error() const = 0;
  // The file it writes into as the run goes, which the recording keeps when
  // it removes an earlier run's files; none for a file written at once.
  virtual std::optional<FileId> file() const { return std::nullopt; }
};

}  // namespace pc
