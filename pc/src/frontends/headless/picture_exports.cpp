#include "frontends/headless/picture_exports.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "frontends/headless/png_file.h"
#include "frontends/headless/recording_files.h"
#include "frontends/headless/recording_names.h"

namespace pc {

void PictureExport::Write(const std::string& name, const Screen& screen, Micros t) {
  screen.Render(t, image_);
  Write(name, image_);
}

void PictureExport::Write(const std::string& name, const RgbImage& picture) {
  if (const Expected<Done> kept = WritePngFile(dir_, name, picture); !kept) {
    failures_->Failed(name, kept.error().message);
  }
}

Expected<Done> FinalPictureExport::Finish(RetraceView& end) {
  Write(kFinalPictureName, end.screen(), end.t());
  return Done{};
}

bool WaitPicturesExport::OnEarlierEvent(const MachineEvent& event) {
  if (std::holds_alternative<WaitEvent>(event)) ++waits_;
  return true;
}

bool WaitPicturesExport::OnEvent(const EventView& event) {
  if (!std::holds_alternative<WaitEvent>(event.event)) return true;
  ++waits_;
  if (event.screen != nullptr) Write(WaitPictureName(waits_), *event.screen, event.t);
  return true;
}

ShotsExport::ShotsExport(std::shared_ptr<const OutputDirectory> dir,
                         std::shared_ptr<FileFailures> failures, std::vector<Micros> times)
    : PictureExport(std::move(dir), std::move(failures)), times_(std::move(times)) {
  std::sort(times_.begin(), times_.end());
  times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
}

bool ShotsExport::OnRetrace(RetraceView& retrace) {
  WriteHeld(nullptr);
  if (next_ < times_.size() && retrace.Shows(times_[next_])) {
    // The run may end while this picture is on view: a shot from that
    // moment on is the end's, so the shots wait for the next retrace.
    retrace.screen().Render(retrace.t(), held_picture_);
    while (next_ < times_.size() && retrace.Shows(times_[next_])) held_.push_back(times_[next_++]);
  }
  return true;
}

Expected<Done> ShotsExport::Finish(RetraceView& end) {
  WriteHeld(&end);
  for (; next_ < times_.size() && times_[next_] < end.t(); ++next_) {
    Write(ShotName(times_[next_]), end.screen(), times_[next_]);
  }
  // From its end on, a run that ended by itself shows the end's picture; a
  // run cut off or stopped has no picture after that moment.
  for (; next_ < times_.size(); ++next_) {
    if (end.ending() == RunEnding::kByItself) {
      Write(ShotName(times_[next_]), end.screen(), end.t());
      continue;
    }
    std::fprintf(stderr, "headless: no %s: the run was %s at %lld ms\n",
                 ShotName(times_[next_]).c_str(),
                 end.ending() == RunEnding::kStopped ? "stopped" : "cut off",
                 static_cast<long long>(end.t() / kMicrosPerMilli));
  }
  return Done{};
}

void ShotsExport::WriteHeld(RetraceView* end) {
  for (const Micros at : held_) {
    if (end != nullptr && at >= end->t()) {
      Write(ShotName(at), end->screen(), end->t());
    } else {
      Write(ShotName(at), held_picture_);
    }
  }
  held_.clear();
}

}  // namespace pc
