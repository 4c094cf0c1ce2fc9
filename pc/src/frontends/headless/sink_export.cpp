/*
 * Copies changed pictures and blocks of samples into calls that a worker's thread hands to the
 * sink, while subtitle events are gathered apart as cues. Finish ends the worker before it calls
 * the sink itself, since the texts must follow the pictures and the sound, and then keeps or drops
 * the file.
 */
#include "frontends/headless/sink_export.h"

namespace pc {
namespace {

// Calls under way: the one at the sink and four waiting, enough to even out
// a burst of pictures; each holds a native picture.
constexpr std::size_t kCallsUnderWay = 5;

}  // namespace

SinkExport::SinkExport(std::unique_ptr<OutputFile> file, std::unique_ptr<VideoSink> sink,
                       bool subtitles)
    : file_(std::move(file)),
      sink_(std::move(sink)),
      subtitles_(subtitles),
      worker_({[this](Call& call) { return Pass(call); }}, kCallsUnderWay) {}

Expected<Done> SinkExport::Pass(Call& call) {
  const bool ok =
      call.is_picture ? sink_->AddPicture(call.t, call.picture) : sink_->AddSamples(call.samples);
  if (!ok) return Invalid(sink_->error());
  return Done{};
}

bool SinkExport::AddPicture(Micros t, const RgbImage& picture) {
  Call call = worker_.Spare();
  call.is_picture = true;
  call.t = t;
  call.picture.width = picture.width;
  call.picture.height = picture.height;
  // Copied, not referred to, because the sink reads it later on another thread; assign reuses what
  // room the spare call's vector has.
  call.picture.rgb.assign(picture.rgb.begin(), picture.rgb.end());
  return worker_.Submit(std::move(call));
}

bool SinkExport::OnRetrace(RetraceView& retrace) {
  return !retrace.changed() || AddPicture(retrace.recorded_t(), retrace.picture());
}

bool SinkExport::AddSamples(const std::vector<std::int16_t>& samples) {
  Call call = worker_.Spare();
  call.is_picture = false;
  call.samples.assign(samples.begin(), samples.end());
  return worker_.Submit(std::move(call));
}

bool SinkExport::OnEarlierEvent(const MachineEvent& event) {
  // At time 0, a line still on view when the recording begins starts with it, and one that left
  // earlier has no length and so no cue.
  if (subtitles_) cues_.Take(0, event);
  return true;
}

bool SinkExport::OnEvent(const EventView& event) {
  if (subtitles_) cues_.Take(event.recorded_t, event.event);
  return true;
}

Expected<Done> SinkExport::Finish(RetraceView& end) {
  AddPicture(end.recorded_t(), end.picture());  // a failure shows in what the worker returns
  Expected<Done> finished = worker_.Finish();
  if (finished && subtitles_ && !sink_->AddSubtitles(OneAtATime(cues_.Cues(end.recorded_t())))) {
    finished = Invalid(sink_->error());
  }
  if (finished) finished = sink_->Finish(end.recorded_t());
  // Reached alike by a failure in the worker, the texts or the sink's own finish.
  if (!finished) {
    file_->Discard();
    return finished;
  }
  return file_->Commit();
}

}  // namespace pc
