// The writers of the optional exports (the rows of kExports in
// recording_files.h), by kind: the MP4 video through the video module
// (video_sink.h), the GIF (gif/gif_recording.h), each streamed into its file
// (sink_export.h), the poster (poster_export.h) and the subtitles
// (subtitles_export.h).
#pragma once

#include <memory>

#include "base/expected.h"
#include "frontends/headless/export.h"
#include "frontends/headless/headless_options.h"
#include "frontends/headless/output_directory.h"
#include "picture/picture_look.h"

namespace pc {

// The export `request` asks for, writing into `dir` with its pictures in
// `look`, the video with a text track where `subtitles` are asked for too;
// an error with the reason when its file or its writer cannot be started.
Expected<std::unique_ptr<Export>> OpenExport(const ExportRequest& request,
                                             const std::shared_ptr<const OutputDirectory>& dir,
                                             const PictureLook& look, bool subtitles);

}  // namespace pc
