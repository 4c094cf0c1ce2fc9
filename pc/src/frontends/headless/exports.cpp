#include "frontends/headless/exports.h"

#include "frontends/headless/gif/gif_recording.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/poster_export.h"
#include "frontends/headless/sink_export.h"
#include "frontends/headless/video_sink.h"
#include "speaker/synth.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// A file at `path` streamed through the sink `open` starts in it.
template <typename OpenSink>
Expected<std::unique_ptr<Export>> OpenSinkExport(const fs::path& path, OpenSink open) {
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(path);
  if (!file) return file.error();
  Expected<std::unique_ptr<VideoSink>> sink = open(**file);
  if (!sink) return sink.error();
  return std::unique_ptr<Export>(std::make_unique<SinkExport>(std::move(*file), std::move(*sink)));
}

}  // namespace

Expected<std::unique_ptr<Export>> OpenExport(const ExportRequest& request, const fs::path& dir,
                                             const PictureLook& look) {
  const fs::path path = dir / request.row->file;
  switch (request.row->kind) {
    case ExportKind::kVideo:
      return OpenSinkExport(
          path, [&](OutputFile& file) { return OpenVideoSink(file.stream(), kSoundRate, look); });
    case ExportKind::kGif:
      return OpenSinkExport(path, GifRecording::Open);
    case ExportKind::kPoster:
      return std::unique_ptr<Export>(std::make_unique<PosterExport>(path, request.moment, look));
  }
  return Invalid(std::string("no writer for ") + request.row->file);
}

}  // namespace pc
