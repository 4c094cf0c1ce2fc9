/*
 * Reads recorded media by running ffprobe and ffmpeg as child processes and turning what they
 * print into values a test can compare. Every helper that opens a file goes through Run, which
 * collects the tool's standard output and reports trouble as a test failure instead of throwing.
 * Probing splits that text into lines and fields; decoding takes it as raw bytes. FrameOnView
 * starts no tool: it searches the times VideoFrames returned, and its index can be passed to
 * DecodeFrame.
 */
#include "media_tools.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

extern char** environ;

namespace {

// Runs a tool found on the PATH and returns its standard output.
std::string Run(std::vector<std::string> args) {
  // These pointers lead into the strings of `args`, a copy of its own, which must stay unchanged
  // until the spawn. The null pointer marks the end of the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the tool; the duplicate made on its standard output
  // does not carry the flag and stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  pid_t pid = 0;
  // Returns the error number instead of setting errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, read would never report the end of the output.
  close(fds[1]);
  std::string out;
  if (rc != 0) {
    close(fds[0]);
    ADD_FAILURE() << "cannot run " << args[0] << ": " << std::strerror(rc);
    return out;
  }
  char buffer[1 << 16];
  // The pipe is emptied before the wait: a tool with more output than the pipe holds would block,
  // and waiting for it first would hang both.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // A failed tool marks the test as failed, but what it printed is still returned.
    ADD_FAILURE() << args[0] << " failed on " << args.back() << " (status " << status << ")";
  }
  return out;
}

// Empty parts in the middle are kept and a final separator adds none: "a,,b," gives "a", "" and
// "b".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// ffprobe prints N/A for a value it does not know, which counts as 0. Other text that does not
// begin with a number makes stod throw.
double Number(const std::string& text) {
  return text.empty() || text == "N/A" ? 0 : std::stod(text);
}

}  // namespace

std::vector<MediaStream> ProbeStreams(const std::string& path) {
  std::vector<MediaStream> streams;
  const std::string out = Run({"ffprobe", "-v", "error", "-show_entries",
                               "stream=codec_type,codec_name,width,height,display_aspect_ratio,"
                               "duration:stream_tags=language:stream_disposition=default",
                               "-of", "compact=p=0", path});
  // Each stream is one line of key=value fields, such as codec_type=video|width=640.
  for (const std::string& line : Split(out, '\n')) {
    MediaStream s;
    for (const std::string& field : Split(line, '|')) {
      const std::size_t eq = field.find('=');
      const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
      if (key == "codec_type") s.codec_type = value;
      if (key == "codec_name") s.codec_name = value;
      if (key == "width") s.width = static_cast<int>(Number(value));
      if (key == "height") s.height = static_cast<int>(Number(value));
      if (key == "display_aspect_ratio") s.display_aspect_ratio = value;
      if (key == "duration") s.duration = Number(value);
      if (key == "tag:language") s.language = value;
      if (key == "disposition:default") s.is_default = value == "1";
    }
    // A line that names no codec type is not taken for a stream.
    if (!s.codec_type.empty()) streams.push_back(s);
  }
  return streams;
}

std::string TextTrackAsWebVtt(const std::string& path) {
  return Run({"ffmpeg", "-v", "error", "-i", path, "-map", "0:s:0", "-f", "webvtt", "-"});
}

std::vector<FrameTime> VideoFrames(const std::string& path) {
  std::vector<FrameTime> frames;
  const std::string out = Run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                               "packet=pts_time,duration_time", "-of", "csv=p=0", path});
  for (const std::string& line : Split(out, '\n')) {
    const std::vector<std::string> fields = Split(line, ',');
    // A line without both a start and a duration is skipped.
    if (fields.size() >= 2) frames.push_back({Number(fields[0]), Number(fields[1])});
  }
  return frames;
}

// Expects the frames in order of start time. With starts 0, 0.5 and 1, 0.7 gives index 1.
// Durations are not consulted, so a time past the end gives the last frame.
int FrameOnView(const std::vector<FrameTime>& frames, double seconds) {
  int on_view = -1;
  for (std::size_t i = 0; i < frames.size() && frames[i].start <= seconds; ++i) {
    on_view = static_cast<int>(i);
  }
  return on_view;
}

pc::RgbImage DecodeFrame(const std::string& path, int index, int width, int height) {
  pc::RgbImage image;
  // The backslash reaches ffmpeg, where a bare comma would separate two filters.
  const std::string out = Run({"ffmpeg", "-v", "error", "-i", path, "-vf",
                               "select=eq(n\\," + std::to_string(index) + ")", "-frames:v", "1",
                               "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  // Three bytes a pixel: 640 x 480 needs 921,600. A missing frame or another size fails here, and
  // the image returned is left as constructed.
  if (out.size() != static_cast<std::size_t>(width) * height * 3) {
    ADD_FAILURE() << "expected a " << width << " x " << height << " frame " << index << " of "
                  << path << ", got " << out.size() << " bytes";
    return image;
  }
  image.width = width;
  image.height = height;
  image.rgb.assign(out.begin(), out.end());
  return image;
}

std::vector<std::int16_t> DecodeSound(const std::string& path, int rate, double seconds) {
  const std::string out = Run({"ffmpeg", "-v", "error", "-i", path, "-t", std::to_string(seconds),
                               "-vn", "-ac", "1", "-ar", std::to_string(rate), "-f", "s16le", "-"});
  // Two bytes a sample; the division drops an odd last byte. The copy below takes the
  // little-endian samples as they are, so it relies on a little-endian machine.
  std::vector<std::int16_t> samples(out.size() / 2);
  std::memcpy(samples.data(), out.data(), samples.size() * 2);
  return samples;
}
