/*
 * Looks at a recording's directory from outside, by what is on disk. One function picks files by
 * name and gathers a complaint for each fault, so a single call can report several; another takes
 * a snapshot of names and contents that can be compared with a later one. Both look at one level
 * and do not enter subdirectories. The last one writes the files of an earlier run.
 */
#include "whole_files.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "audio.h"
#include "recording.h"
#include "trace_reader.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string BrokenFiles(const fs::path& dir) {
  std::string broken;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".partial")) broken += "the temporary file " + name + " is left; ";
    if (name.ends_with(".png")) {
      try {
        // The decoded picture is dropped; only an exception counts as a fault.
        ReadPng(entry.path().string());
      } catch (const std::exception& e) {
        broken += name + " does not decode; ";
      }
    }
    if (name == "trace.jsonl") {
      bool ends_with_exit = false;
      for (const std::string& line : Lines(FileBytes(entry.path()))) {
        std::string error;
        const std::optional<TraceEvent> event = ParseTraceLine(line, error);
        if (!event) broken += "a trace line is cut (" + error + "): " + line + "; ";
        // Overwritten for each line, so the last line decides; an empty trace leaves it false and
        // is reported.
        ends_with_exit = event && event->Is<ev::Exit>();
      }
      if (!ends_with_exit) broken += "the trace does not end with the exit; ";
    }
    if (name == "audio.wav") {
      const std::string wav = FileBytes(entry.path());
      // The length test comes first so that a short file is never read at offset 40. A file of
      // 1044 bytes must hold 1036 at offset 4 and 1000 at offset 40.
      if (wav.size() < 44 || U32At(wav, 4) != wav.size() - 8 || U32At(wav, 40) != wav.size() - 44) {
        broken += "the sizes in the WAV header are not the file's; ";
      }
    }
  }
  return broken;
}

DirectoryContents ContentsOf(const fs::path& dir) {
  DirectoryContents contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Links are tested first because is_directory() follows them, and a link to a directory would
    // be noted as "<dir>".
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name] = "<dir>";
    } else {
      contents[name] = FileBytes(entry.path());
    }
  }
  return contents;
}

void PutEarlierRun(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream(dir / "trace.jsonl") << R"({"t_us":0,"ev":"exit","code":0})"
                                     << "\n";
  std::ofstream(dir / "final.png") << "an earlier final picture";
  std::ofstream(dir / "poster.png") << "an earlier poster";
  std::ofstream(dir / "notes.txt") << "the user's own";
}
