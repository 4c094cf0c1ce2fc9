/*
 * Tries to write one picture at most: OnRetrace at the first retrace that shows the moment, or
 * Finish if none did and the run reached it. Both go through Write, which renders, scales and
 * stores the picture.
 */
#include "frontends/headless/poster_export.h"

#include <algorithm>
#include <cstdio>

#include "frontends/headless/png_file.h"
#include "frontends/headless/video_sink.h"
#include "picture/scaler.h"

namespace pc {

bool PosterExport::OnRetrace(RetraceView& retrace) {
  if (written_ || !retrace.Shows(moment_)) return true;
  return Write(retrace.screen(), std::max(moment_, retrace.t()));
}

Expected<Done> PosterExport::Finish(RetraceView& end) {
  if (written_) return Done{};
  if (moment_ <= end.t()) {
    if (!Write(end.screen(), moment_)) return Invalid(error_);
    return Done{};
  }
  std::fprintf(stderr, "headless: no %s: the run ended at %lld ms, before its moment at %lld ms\n",
               name_.c_str(), static_cast<long long>(end.t() / kMicrosPerMilli),
               static_cast<long long>(moment_ / kMicrosPerMilli));
  return Done{};
}

bool PosterExport::Write(const Screen& screen, Micros t) {
  // Set before the attempt, so a failed write is not tried again; its reason stays in error_, and
  // a later Finish returns Done.
  written_ = true;
  screen.Render(t, native_);
  const Expected<Done> kept = WritePngFile(
      dir_, name_, ScaledPicture(native_, look_, VideoFrameWidth(look_), VideoFrameHeight(look_)));
  if (!kept) error_ = kept.error().message;
  return static_cast<bool>(kept);
}

}  // namespace pc
