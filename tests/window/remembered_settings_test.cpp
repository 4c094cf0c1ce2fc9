// The text the window keeps its settings in: what it writes reads back the
// same, a hand-edited file with spaces and comments is understood, and a
// broken one is refused whole, naming its line.
#include "frontends/window/remembered_settings.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(RememberedSettings, WhatIsWrittenReadsBackTheSame) {
  // Every setting has a value here. The negative X and the false are worth keeping: a sign must
  // survive the text, and false must not read back as unset.
  const RememberedSettings all = {PixelSize{1000, 750},
                                  PixelPoint{-20, 35},
                                  true,
                                  false,
                                  ScaleFilter::kNearest,
                                  true,
                                  70,
                                  SubtitleChoice::On(SubtitleLanguage::kRussian)};
  // Subtitles switched off is a choice of its own, which has to stay distinct from no choice, as
  // in the default settings below.
  RememberedSettings off;
  off.subtitles = SubtitleChoice::Off();
  for (const RememberedSettings& settings : {all, off, RememberedSettings{}}) {
    const Expected<RememberedSettings> read =
        ParseRememberedSettings(FormatRememberedSettings(settings));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, settings) << FormatRememberedSettings(settings);
  }
}

TEST(RememberedSettings, SpacesCommentsAndMissingKeysAreFine) {
  // One text mixes CRLF and LF ends, a blank line, spaces and a tab before keys, spaces around the
  // equals sign and a last line without an end.
  const Expected<RememberedSettings> read =
      ParseRememberedSettings("# mine\r\n\n  size = 800x600 \r\n\tfilter=nearest\nmute=1");
  ASSERT_TRUE(read) << read.error().message;
  // Keys the text lacks must stay unset, not take on some default.
  EXPECT_EQ(*read, (RememberedSettings{
                       PixelSize{800, 600}, {}, {}, true, ScaleFilter::kNearest, {}, {}, {}}));
}

TEST(RememberedSettings, ABrokenTextIsRefusedSayingWhereAndWhy) {
  // Each text has one fault, and the message is compared whole. Lines count from 1, with blank and
  // comment lines included, so the third line of "\n# fine\nmute=yes" is the one named. In the
  // first case a good size line doesn't save the text. 101 is just past the top of the volume's
  // range.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"size=800x600\nlarge", "line 2: \"large\" is not key=value"},
      {"colour=red", "line 1: unknown setting \"colour\""},
      {"size=800", "line 1: size takes WIDTHxHEIGHT, not \"800\""},
      {"size=0x600", "line 1: size takes WIDTHxHEIGHT, not \"0x600\""},
      {"size=800x600x2", "line 1: size takes WIDTHxHEIGHT, not \"800x600x2\""},
      {"place=99999999,0", "line 1: place takes X,Y, not \"99999999,0\""},
      {"place=1,", "line 1: place takes X,Y, not \"1,\""},
      {"\n# fine\nmute=yes", "line 3: mute takes 0 or 1, not \"yes\""},
      {"filter=sharp", "line 1: filter takes even or nearest, not \"sharp\""},
      {"volume=101", "line 1: volume takes 0 to 100, not \"101\""},
      {"subtitles=1", "line 1: subtitles takes en, ru or off, not \"1\""},
  };
  for (const auto& c : cases) {
    const Expected<RememberedSettings> read = ParseRememberedSettings(c.text);
    // Has to stop the test when a text is accepted, since the next line reads the error, which is
    // there only after a refusal.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error().message, c.error);
  }
}

}  // namespace
}  // namespace pc
