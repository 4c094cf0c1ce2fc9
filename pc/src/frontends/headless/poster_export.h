// PosterExport: poster.png, the cartoon's picture: the screen on view at one
// moment, as the video shows it (the video's size and look, video_sink.h).
// It is written at the retrace that shows that moment, or at the end when
// the run ends on it; a run that ends before the moment has no poster, and
// says so (other machine profiles than the one the moment was chosen on run
// shorter or longer).
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/export.h"
#include "frontends/headless/output_directory.h"
#include "picture/picture_look.h"

namespace pc {

class PosterExport : public Export {
 public:
  // The poster `name` in `dir`.
  PosterExport(std::shared_ptr<const OutputDirectory> dir, std::string name, Micros moment,
               const PictureLook& look)
      : dir_(std::move(dir)), name_(std::move(name)), moment_(moment), look_(look) {}

  bool OnRetrace(RetraceView& retrace) override;
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  Expected<Done> Finish(RetraceView& end) override;
  const std::string& error() const override { return error_; }

 private:
  // Writes the poster from `screen` as it is at `t`.
  bool Write(const Screen& screen, Micros t);

  std::shared_ptr<const OutputDirectory> dir_;
  std::string name_;
  Micros moment_;
  PictureLook look_;
  bool written_ = false;
  RgbImage native_;
  std::string error_;
};

}  // namespace pc
