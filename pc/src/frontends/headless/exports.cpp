#include "frontends/headless/exports.h"

#include "frontends/headless/gif/gif_recording.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/poster_export.h"
#include "frontends/headless/sink_export.h"
#include "frontends/headless/subtitles_export.h"
#include "frontends/headless/video_sink.h"
#include "speaker/synth.h"

namespace pc {
namespace {

// The file `name` in `dir`, streamed through the sink `open` starts in it.
template <typename OpenSink>
Expected<std::unique_ptr<Export>> OpenSinkExport(const std::shared_ptr<const OutputDirectory>& dir,
                                                 const std::string& name, OpenSink open,
                                                 bool subtitles = false) {
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir, name);
  if (!file) return file.error();
  Expected<std::unique_ptr<VideoSink>> sink = open(**file);
  if (!sink) return sink.error();
  return std::unique_ptr<Export>(
      std::make_unique<SinkExport>(std::move(*file), std::move(*sink), subtitles));
}

}  // namespace

Expected<std::unique_ptr<Export>> OpenExport(const ExportRequest& request,
                                             const std::shared_ptr<const OutputDirectory>& dir,
                                             const PictureLook& look, bool subtitles) {
  const std::string name = request.row->file;
  switch (request.row->kind) {
    case ExportKind::kVideo:
      return OpenSinkExport(
          dir, name,
          [&](OutputFile& file) {
            return OpenVideoSink(file.stream(), kSoundRate, look, subtitles);
          },
          subtitles);
    case ExportKind::kGif:
      return OpenSinkExport(dir, name, GifRecording::Open);
    case ExportKind::kPoster:
      return std::unique_ptr<Export>(
          std::make_unique<PosterExport>(dir, name, request.moment, look));
    case ExportKind::kSubtitles:
      return std::unique_ptr<Export>(
          std::make_unique<SubtitlesExport>(dir, name, request.row->also_file));
  }
  return Invalid(std::string("no writer for ") + request.row->file);
}

}  // namespace pc
