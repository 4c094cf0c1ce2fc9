// TraceExport: trace.jsonl, every event of the recording at the run's own
// time (trace_writer.h), after a "from" line where the recording begins
// later than the run, and the run's exit once, the first that comes. The
// file is written as the run goes and named once whole (output_file.h).
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/streamed_export.h"
#include "frontends/headless/trace_writer.h"

namespace pc {

class TraceExport : public StreamedExport {
 public:
  explicit TraceExport(std::unique_ptr<OutputFile> file)
      : StreamedExport(std::move(file)), trace_(stream()) {}

  bool Begin(Micros at) override;
  bool OnEvent(const EventView& event) override;
  Expected<Done> Finish(RetraceView& end) override;

 private:
  TraceWriter trace_;
  bool exit_written_ = false;
};

}  // namespace pc
