// StreamedExport: what the writers of a file written as the run goes share
// (the trace, the sound): the file (output_file.h), whose failed write is
// the writer's failure, said at the next call and the file dropped, and
// its name given once whole.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/export.h"
#include "frontends/headless/output_file.h"

namespace pc {

class StreamedExport : public Export {
 public:
  explicit StreamedExport(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  bool OnRetrace(RetraceView&) override { return Whole(); }
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  const std::string& error() const override { return file_->error(); }
  std::optional<FileId> file() const override { return file_->id(); }

 protected:
  std::iostream& stream() { return file_->stream(); }
  // Every write so far went through.
  bool Whole() const { return file_->error().empty(); }
  // Gives the file its name; an error with the reason when it is not whole.
  Expected<Done> Keep() {
    if (!Whole()) return Invalid(error());
    return file_->Commit();
  }

 private:
  std::unique_ptr<OutputFile> file_;
};

}  // namespace pc
