/*
 * Joins the picture scaling, the GIF writer and the output file behind the VideoSink interface.
 */
#include "frontends/headless/gif/gif_recording.h"

namespace pc {

Expected<std::unique_ptr<VideoSink>> GifRecording::Open(OutputFile& file) {
  std::unique_ptr<GifRecording> gif(new GifRecording(file));
  Expected<std::unique_ptr<GifWriter>> writer =
      GifWriter::Open(file.stream(), GifPicture::kWidth, GifPicture::kHeight);
  if (!writer) return writer.error();
  // The other methods use writer_ unchecked, so the recording is handed out only once this is set.
  gif->writer_ = std::move(*writer);
  return std::unique_ptr<VideoSink>(std::move(gif));
}

const std::string& GifRecording::error() const {
  // A failed write says why in the file's own words (no room, ...).
  return file_.error().empty() ? writer_->error() : file_.error();
}

bool GifRecording::AddPicture(Micros t, const RgbImage& native) {
  // An empty picture is skipped but counts as success, so the recording goes on with the canvas
  // unchanged.
  if (native.width <= 0 || native.height <= 0) return true;
  return writer_->AddPicture(t, picture_.Update(native));
}

Expected<Done> GifRecording::Finish(Micros t) {
  if (const Expected<Done> finished = writer_->Finish(t); !finished) {
    return file_.error().empty() ? finished.error() : Invalid(file_.error());
  }
  return Done{};
}

}  // namespace pc
