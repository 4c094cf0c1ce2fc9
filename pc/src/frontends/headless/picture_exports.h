// The recording's pictures of the screen at its native size, each a PNG
// file written whole or not at all (png_file.h): final.png at the end of
// the run, wait-N.png when it begins its N-th wait for input (counted from
// the run's start, written from the recording's moment on) and
// shot-MS.png at each shot time, a shot at or after the end of a run that
// ended by itself being the end's picture. A picture that cannot be
// written fails the run, said to `failures`, and the others are still
// written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/export.h"
#include "frontends/headless/file_failures.h"
#include "frontends/headless/output_directory.h"

namespace pc {

// What the picture writers share: writing a picture into the directory.
class PictureExport : public Export {
 public:
  PictureExport(std::shared_ptr<const OutputDirectory> dir, std::shared_ptr<FileFailures> failures)
      : dir_(std::move(dir)), failures_(std::move(failures)) {}

  bool OnRetrace(RetraceView&) override { return true; }
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  Expected<Done> Finish(RetraceView&) override { return Done{}; }
  const std::string& error() const override { return no_error_; }

 protected:
  // The picture `name`: `screen` as it is at `t`, or `picture`.
  void Write(const std::string& name, const Screen& screen, Micros t);
  void Write(const std::string& name, const RgbImage& picture);

 private:
  std::shared_ptr<const OutputDirectory> dir_;
  std::shared_ptr<FileFailures> failures_;
  RgbImage image_;
  std::string no_error_;
};

class FinalPictureExport : public PictureExport {
 public:
  using PictureExport::PictureExport;
  Expected<Done> Finish(RetraceView& end) override;
};

class WaitPicturesExport : public PictureExport {
 public:
  using PictureExport::PictureExport;
  bool OnEarlierEvent(const MachineEvent& event) override;
  bool OnEvent(const EventView& event) override;

 private:
  int waits_ = 0;
};

class ShotsExport : public PictureExport {
 public:
  // The shots at `times`, in any order, a time twice one shot.
  ShotsExport(std::shared_ptr<const OutputDirectory> dir, std::shared_ptr<FileFailures> failures,
              std::vector<Micros> times);

  bool OnRetrace(RetraceView& retrace) override;
  Expected<Done> Finish(RetraceView& end) override;

 private:
  // The shots the last retrace showed: its picture, or, given the `end` of
  // the run, the end's picture for a shot from then on.
  void WriteHeld(RetraceView* end);

  std::vector<Micros> times_;
  std::size_t next_ = 0;
  std::vector<Micros> held_;  // shown by the last retrace, not yet written
  RgbImage held_picture_;     // that retrace's picture
};

}  // namespace pc
