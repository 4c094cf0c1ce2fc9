// The recorder's --subtitles: subtitles.vtt and subtitles.srt, read back by
// strict readers of their own formats, hold a cue for each subtitle and
// caption of the trace, in the recording's own times (from --from on); the
// MP4 recorded with them carries the same texts as an English text track
// that is off by default, as ffprobe and ffmpeg read it, one text at a time
// where lines are on view together.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media_tools.h"
#include "recording.h"

namespace {

struct Cue {
  long long start_ms = 0, end_ms = 0;
  std::string text;  // its lines, '\n' between
  bool operator==(const Cue&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cue& cue) {
  return out << cue.start_ms << "-" << cue.end_ms << " " << cue.text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "HH:MM:SS.mmm --> HH:MM:SS.mmm" with `separator` before the milliseconds
// (WebVTT may leave the hours out) into the cue's times; false for anything
// else, or an end not after the start.
bool ReadTimes(const std::string& line, char separator, Cue& cue) {
  const std::string hours = separator == '.' ? "(?:(\\d\\d):)?" : "(\\d\\d):";
  const std::string time =
      hours + "(\\d\\d):(\\d\\d)" + (separator == '.' ? "\\." : ",") + "(\\d\\d\\d)";
  const std::regex times(time + " --> " + time);
  std::smatch m;
  if (!std::regex_match(line, m, times)) return false;
  const auto ms = [&](int i) {
    return (m[i].matched ? std::stoll(m[i]) : 0) * 3600000 + std::stoll(m[i + 1]) * 60000 +
           std::stoll(m[i + 2]) * 1000 + std::stoll(m[i + 3]);
  };
  cue.start_ms = ms(1);
  cue.end_ms = ms(5);
  return cue.end_ms > cue.start_ms;
}

// The cues of a file of blocks separated by blank lines, each `numbered`
// (SubRip) or not, then its times and one or more lines of text. A block
// of another form fails the test.
std::vector<Cue> ReadBlocks(const std::vector<std::string>& lines, std::size_t first, bool numbered,
                            char separator) {
  std::vector<Cue> cues;
  std::size_t i = first;
  while (i < lines.size()) {
    if (numbered) {
      EXPECT_EQ(lines[i], std::to_string(cues.size() + 1)) << "the cue's number";
      ++i;
    }
    Cue cue;
    EXPECT_TRUE(i < lines.size() && ReadTimes(lines[i], separator, cue))
        << "not a cue's times: " << (i < lines.size() ? lines[i] : "(the end)");
    for (++i; i < lines.size() && !lines[i].empty(); ++i) {
      cue.text += (cue.text.empty() ? "" : "\n") + lines[i];
    }
    EXPECT_FALSE(cue.text.empty()) << "a cue without text";
    cues.push_back(cue);
    if (i < lines.size()) ++i;  // the blank line
  }
  return cues;
}

std::vector<Cue> ReadVtt(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  EXPECT_TRUE(!lines.empty() && lines[0] == "WEBVTT") << "no WEBVTT header";
  std::size_t first = 1;
  // Header lines (ffmpeg's own) up to the first blank line.
  while (first < lines.size() && !lines[first].empty()) ++first;
  return ReadBlocks(lines, first + 1, false, '.');
}

std::vector<Cue> ReadSrt(const std::string& text) {
  return ReadBlocks(Lines(text), 0, true, ',');
}

// The trace's lines as cues, times taken from `from_ms`: each subtitle or
// caption from its event to the one that ends it, or to the run's end.
std::vector<Cue> TraceCues(const Trace& trace, long long from_ms) {
  std::vector<Cue> cues;
  std::map<std::pair<bool, int>, std::size_t> on_view;
  const auto at = [from_ms](long long t_us) { return std::max(0LL, t_us / 1000 - from_ms); };
  long long end_ms = 0;
  for (const TraceEvent& e : trace.events()) {
    end_ms = at(e.t_us);
    const bool caption = e.Is<ev::Caption>();
    const ev::Line* line = SubtitleLineOf(e);
    if (line == nullptr) continue;
    if (line->on) {
      on_view[{caption, line->id}] = cues.size();
      cues.push_back({end_ms, -1, line->en});
    } else {
      cues[on_view.at({caption, line->id})].end_ms = end_ms;
    }
  }
  for (Cue& cue : cues) {
    if (cue.end_ms < 0) cue.end_ms = end_ms;
  }
  std::erase_if(cues, [](const Cue& cue) { return cue.end_ms <= cue.start_ms; });
  return cues;
}

TEST(SubtitleFiles, VttAndSrtHoldTheTracesLinesInTheirOwnFormats) {
  const Recording r = Record("tower", {"--profile", "instant", "--no-audio", "--subtitles"});
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<Cue> expected = TraceCues(r.trace, 0);
  // The whistle, the question and the closing line (the chirp takes no time
  // on the instant machine: it has no cue).
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(expected[0].text, "[a falling whistle]");
  EXPECT_EQ(ReadVtt(FileBytes(r.dir + "/subtitles.vtt")), expected);
  EXPECT_EQ(ReadSrt(FileBytes(r.dir + "/subtitles.srt")), expected);
}

TEST(SubtitleFiles, FromAMomentTheCuesAreInTheRecordingsTimes) {
  // From 15 s: the whistle (13 s to 17.6 s) is on view from the start.
  const Recording r =
      Record("tower", {"--profile", "instant", "--no-audio", "--subtitles", "--from", "15s"});
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<Cue> cues = ReadVtt(FileBytes(r.dir + "/subtitles.vtt"));
  ASSERT_FALSE(cues.empty());
  EXPECT_EQ(cues[0], (Cue{0, 2600, "[a falling whistle]"}));
  EXPECT_EQ(cues, TraceCues(Record("tower", {"--profile", "instant", "--no-audio"}).trace, 15000));
}

TEST(SubtitleFiles, TheVideoCarriesThemAsAnEnglishTextTrackOffByDefault) {
  // The villages' two names are on view together: one text of two lines.
  const Recording r =
      Record("villages", {"--profile", "instant", "--subtitles", "--video", "--until", "3s"});
  ASSERT_EQ(r.exit_code, 124) << r.out;
  EXPECT_EQ(ReadVtt(FileBytes(r.dir + "/subtitles.vtt")),
            (std::vector<Cue>{{0, 3000, "Cloudyville"}, {0, 3000, "Sunnyvale"}}));
  const std::string video = r.dir + "/video.mp4";
  const std::vector<MediaStream> streams = ProbeStreams(video);
  ASSERT_EQ(streams.size(), 3u);
  EXPECT_EQ(streams[2].codec_type, "subtitle");
  EXPECT_EQ(streams[2].codec_name, "mov_text");
  EXPECT_EQ(streams[2].language, "eng");
  EXPECT_FALSE(streams[2].is_default);
  EXPECT_TRUE(streams[0].is_default) << "the picture stays on";
  EXPECT_EQ(ReadVtt(TextTrackAsWebVtt(video)),
            (std::vector<Cue>{{0, 3000, "Cloudyville\nSunnyvale"}}));

  const Recording plain = Record("villages", {"--profile", "instant", "--video", "--until", "3s"});
  EXPECT_EQ(ProbeStreams(plain.dir + "/video.mp4").size(), 2u) << "no text track unless asked";
  EXPECT_FALSE(std::filesystem::exists(plain.dir + "/subtitles.vtt"));
}

}  // namespace
