/*
 * Picks the writer for a row by its kind and returns it behind the common Export interface.
 * Writers that stream go through OpenSinkExport or OpenStreamed, which create the output file
 * first and then hand it over to the writer; the others get the directory and open no file here.
 * An error in creating a file or starting a sink goes back to the caller in place of a writer.
 */
#include "frontends/headless/exports.h"

#include "frontends/headless/audio_export.h"
#include "frontends/headless/gif/gif_recording.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/picture_exports.h"
#include "frontends/headless/poster_export.h"
#include "frontends/headless/sink_export.h"
#include "frontends/headless/subtitles_export.h"
#include "frontends/headless/trace_export.h"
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
  // The sink is opened on the file before SinkExport takes it over. Moving the unique_ptr leaves
  // the OutputFile at its address, so a reference the sink holds to it stays good.
  Expected<std::unique_ptr<VideoSink>> sink = open(**file);
  if (!sink) return sink.error();
  return std::unique_ptr<Export>(
      std::make_unique<SinkExport>(std::move(*file), std::move(*sink), subtitles));
}

// The writer `Writer` of the file `name` in `dir`, written as the run goes,
// given the file and `args`.
template <typename Writer, typename... Args>
Expected<std::unique_ptr<Export>> OpenStreamed(const std::shared_ptr<const OutputDirectory>& dir,
                                               const std::string& name, const Args&... args) {
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir, name);
  if (!file) return file.error();
  // The writer's constructor must take the file first, then `args` in the order given.
  return std::unique_ptr<Export>(std::make_unique<Writer>(std::move(*file), args...));
}

}  // namespace

Expected<std::unique_ptr<Export>> OpenRecordingFile(
    const RecordingFile& row, const HeadlessOptions& options,
    const std::shared_ptr<const OutputDirectory>& dir,
    const std::shared_ptr<FileFailures>& failures) {
  switch (row.kind) {
    case FileKind::kTrace:
      return OpenStreamed<TraceExport>(dir, row.name);
    // The null pointer is a success value, so a caller has to test for it apart from an error. The
    // name is passed twice below: once to create the file, once for AudioExport to use in its
    // warnings.
    case FileKind::kAudio:
      // Without audio.wav (--no-audio) the sound still goes to the video.
      if (!options.audio_file) return std::unique_ptr<Export>();
      return OpenStreamed<AudioExport>(dir, row.name, row.name, failures);
    case FileKind::kFinalPicture:
      return std::unique_ptr<Export>(std::make_unique<FinalPictureExport>(dir, failures));
    case FileKind::kWaitPictures:
      return std::unique_ptr<Export>(std::make_unique<WaitPicturesExport>(dir, failures));
    case FileKind::kShots:
      return std::unique_ptr<Export>(std::make_unique<ShotsExport>(dir, failures, options.shots));
  }
  // The switch has no default label, so a compiler can point out a kind without a case; at run
  // time such a row ends here as an error.
  return Invalid(std::string("no writer for ") + row.name);
}

Expected<std::unique_ptr<Export>> OpenExport(const ExportRequest& request,
                                             const std::shared_ptr<const OutputDirectory>& dir,
                                             const PictureLook& look, bool subtitles) {
  const std::string name = request.row->file;
  switch (request.row->kind) {
    case ExportKind::kVideo:
      // `subtitles` is needed in two places, by the video sink and by the SinkExport around it.
      // The lambda may capture by reference because it is called before OpenSinkExport returns.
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
