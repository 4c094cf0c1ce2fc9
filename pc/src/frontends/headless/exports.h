// The writers of a recording's files, by the kind of their row
// (recording_files.h): of the files every recording has, the trace
// (trace_export.h), the sound (audio_export.h) and the pictures
// (picture_exports.h); of the optional exports, the MP4 video through the
// video module (video_sink.h), the GIF (gif/gif_recording.h), each streamed
// into its file (sink_export.h), the poster (poster_export.h) and the
// subtitles (subtitles_export.h).
#pragma once

#include <memory>

#include "base/expected.h"
#include "frontends/headless/export.h"
#include "frontends/headless/file_failures.h"
#include "frontends/headless/headless_options.h"
#include "frontends/headless/output_directory.h"
#include "picture/picture_look.h"

namespace pc {

// The writer of the file `row` as `options` ask for it, writing into `dir`
// and saying its failures that do not end it to `failures`; null for a
// file left out, an error with the reason when its file cannot be started.
Expected<std::unique_ptr<Export>> OpenRecordingFile(
    const RecordingFile& row, const HeadlessOptions& options,
    const std::shared_ptr<const OutputDirectory>& dir,
    const std::shared_ptr<FileFailures>& failures);

// The export `request` asks for, writing into `dir` with its pictures in
// `look`, the video with a text track where `subtitles` are asked for too;
// an error with the reason when its file or its writer cannot be started.
Expected<std::unique_ptr<Export>> OpenExport(const ExportRequest& request,
                                             const std::shared_ptr<const OutputDirectory>& dir,
                                             const PictureLook& look, bool subtitles);

}  // namespace pc
