// The files a recording writes into its directory, in one place, one row
// each with the kind of its writer: the files every recording has (the
// sound unless left out), and the optional exports, with the launcher's
// option, the setting that asks for it, its file and what a failure to
// write it does. The recorder opens its writers from these rows
// (exports.h) and names its files from here, the options reader reads the
// settings from here, and the launcher (which does not link the recorder)
// builds its options and help from here: this header depends on nothing.
//
// A new file is a row of kEveryRecordingFiles or kExports, its writer, and
// the case in exports.cpp that opens that writer for its kind.
#pragma once

#include <cstddef>
#include <iterator>

namespace pc {

inline constexpr const char* kTraceName = "trace.jsonl";
inline constexpr const char* kFinalPictureName = "final.png";
inline constexpr const char* kAudioName = "audio.wav";

enum class FileKind { kTrace, kFinalPicture, kWaitPictures, kShots, kAudio };

// A file every recording writes, unless an option leaves it out, as the
// launcher's help shows it. A failure to write it fails the run.
struct RecordingFile {
  FileKind kind;
  const char* name;   // a pattern where `numbered`: wait-N.png
  bool numbered;      // one file per wait or per shot (recording_names.h)
  const char* about;  // the help's lines on it, '\n' between
  // The launcher's option that leaves it out, and the setting it stands
  // for; null for a file always written.
  const char* leave_out_option = nullptr;   // --no-audio
  const char* leave_out_setting = nullptr;  // CARTOONS_NO_AUDIO
  const char* leave_out_about = nullptr;    // the option's help
};

// The sound: the video, where asked for, keeps its own.
inline constexpr RecordingFile kAudioFile = {FileKind::kAudio,
                                             kAudioName,
                                             false,
                                             "the speaker, 44100 Hz 16-bit mono",
                                             "--no-audio",
                                             "CARTOONS_NO_AUDIO",
                                             "Leave audio.wav out (a video keeps its sound)"};

inline constexpr RecordingFile kEveryRecordingFiles[] = {
    {FileKind::kTrace, kTraceName, false, "its events, one JSON object a line (t_us, ev, ...)"},
    {FileKind::kFinalPicture, kFinalPictureName, false, "the screen when the run ended"},
    {FileKind::kWaitPictures, "wait-N.png", true,
     "the screen when it began its N-th wait for input"},
    {FileKind::kShots, "shot-MS.png", true,
     "the screen at each --shot time, MS in milliseconds\n"
     "(at or after the end of a run that ends: final.png's picture)"},
    kAudioFile,
};

inline constexpr std::size_t kRecordingFileCount = std::size(kEveryRecordingFiles);

enum class ExportKind { kVideo, kGif, kPoster, kSubtitles };

// What the setting of an export holds.
enum class ExportSetting {
  kSwitch,        // "1": on (the launcher's option is a flag)
  kPosterMoment,  // a time: the cartoon's poster moment (programs/cartoons.txt)
};

// What a file that cannot be written whole does to the recording.
enum class ExportFailure {
  kFailsTheRun,  // said, and the exit code is 74; one that cannot even be
                 // started stops the run before it begins
  kWarns,        // said, and the recording goes on without it, keeping the
                 // program's exit code
};

struct RecordingExport {
  ExportKind kind;
  const char* option;   // the launcher's: --video
  const char* setting;  // the environment's: CARTOONS_VIDEO
  ExportSetting holds;
  const char* file;
  ExportFailure on_failure;
  const char* lost;   // where a failure warns: what the recording is without
  const char* about;  // the help's lines, after "with --video: "
  // A second file it writes beside `file`, and the help's line on it.
  const char* also_file = nullptr;
  const char* also_about = nullptr;
};

inline constexpr RecordingExport kExports[] = {
    {ExportKind::kVideo, "--video", "CARTOONS_VIDEO", ExportSetting::kSwitch, "video.mp4",
     ExportFailure::kWarns, "no video",
     "the run as seen and heard, 960x720 (4:3) H.264\n"
     "with AAC sound, a frame whenever the picture changes, in the\n"
     "look --filter and --monitor give (1440x1080 with --monitor,\n"
     "so that the scan lines show)"},
    {ExportKind::kGif, "--gif", "CARTOONS_GIF", ExportSetting::kSwitch, "video.gif",
     ExportFailure::kFailsTheRun, "",
     "the run as seen, 640x480 (4:3) with sharp pixels\n"
     "in exactly the colours shown (whatever the look), looping, a\n"
     "frame whenever the picture changes (held at least 20 ms),\n"
     "text screens at the same size"},
    {ExportKind::kPoster, "--poster", "CARTOONS_POSTER", ExportSetting::kPosterMoment, "poster.png",
     ExportFailure::kFailsTheRun, "",
     "the cartoon's picture, the screen at the moment\n"
     "chosen for it (programs/cartoons.txt), as the video shows it"},
    {ExportKind::kSubtitles, "--subtitles", "CARTOONS_SUBTITLES", ExportSetting::kSwitch,
     "subtitles.vtt", ExportFailure::kFailsTheRun, "",
     "WebVTT subtitles: the English of every\n"
     "text the cartoon shows and captions of its sounds, in the\n"
     "recording's own times (from --from on); with --video, the MP4\n"
     "also carries them as a text track (English, off by default)",
     "subtitles.srt", "the same subtitles as SubRip"},
};

inline constexpr std::size_t kExportCount = std::size(kExports);

}  // namespace pc
