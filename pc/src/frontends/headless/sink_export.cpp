#include "frontends/headless/sink_export.h"

namespace pc {

bool SinkExport::OnRetrace(RetraceView& retrace) {
  return !retrace.changed() || sink_.AddPicture(retrace.t(), retrace.picture());
}

bool SinkExport::AddSamples(const std::vector<std::int16_t>& samples) {
  return sink_.AddSamples(samples);
}

Expected<Done> SinkExport::Finish(RetraceView& end) {
  const Expected<Done> finished = sink_.AddPicture(end.t(), end.picture())
                                      ? sink_.Finish(end.t())
                                      : Expected<Done>(Invalid(sink_.error()));
  if (!finished) {
    file_->Discard();
    return finished;
  }
  return file_->Commit();
}

}  // namespace pc
