// TraceExport: trace.jsonl, every event of the recording at the run's own
// time (trace_writer.h), after a "from" line where the recording begins
// later than the run, and the run's exit once, the first that comes. The
// file is written as the run goes and named once whole (output_file.h).
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/export.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/trace_writer.h"

namespace pc {

class TraceExport : public Export {
 public:
  explicit TraceExport(std::unique_ptr<OutputFile> file)
      : file_(std::move(file)), trace_(file_->stream()) {}

  bool Begin(Micros at) override;
  bool OnRetrace(RetraceView&) override { return Whole(); }
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  bool OnEvent(const EventView& event) override;
  Expected<Done> Finish(RetraceView& end) override;
  const std::string& error() const override { return file_->error(); }
  std::optional<FileId> file() const override { return file_->id(); }

 private:
  bool Whole() const { return file_->error().empty(); }

  std::unique_ptr<OutputFile> file_;
  TraceWriter trace_;
  bool exit_written_ = false;
};

}  // namespace pc
