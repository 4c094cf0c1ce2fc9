/*
 * Passes events to the trace writer and tells after each call whether the file's writes have all
 * gone through.
 */
#include "frontends/headless/trace_export.h"

#include <variant>

namespace pc {

bool TraceExport::Begin(Micros at) {
  if (at > 0) trace_.WriteBeginning(at);
  return Whole();
}

bool TraceExport::OnEvent(const EventView& event) {
  if (std::holds_alternative<ExitEvent>(event.event)) {
    // A second exit is left out, but an earlier failed write is still told.
    if (exit_written_) return Whole();
    exit_written_ = true;
  }
  trace_.Write(event.t, event.event);
  return Whole();
}

Expected<Done> TraceExport::Finish(RetraceView&) {
  return Keep();
}

}  // namespace pc
