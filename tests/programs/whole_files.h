// What the fault tests check a recording's directory with: that every file
// under a recording's name is whole, and that a run refused or stopped
// before it began left the directory as it was.
//
//   const DirectoryContents before = ContentsOf(out);
//   ... a run that must touch nothing ...
//   EXPECT_EQ(ContentsOf(out), before);
//   EXPECT_EQ(BrokenFiles(out), "");
#pragma once

#include <filesystem>
#include <map>
#include <string>

// What is not whole among a recording's files in `dir`; empty when each
// file there is whole and no temporary file or lock is left.
std::string BrokenFiles(const std::filesystem::path& dir);

// Each name in a directory with its bytes ("<dir>" for a directory, "->
// TARGET" for a link).
using DirectoryContents = std::map<std::string, std::string>;
DirectoryContents ContentsOf(const std::filesystem::path& dir);

// Three files of an earlier run (trace.jsonl, final.png, poster.png) and a
// file of the user's, for a test to see which of them a run removes.
void PutEarlierRun(const std::filesystem::path& dir);
