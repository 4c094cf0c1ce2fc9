// Program-test harness: records a cartoon headless through the launcher and
// reads back what it left behind.
//
//   Recording r = Record("villages", {"--profile", "instant", "--shot", "1s"});
//   Png shot = ReadPng(r.dir + "/shot-1000.png");
//   for (const auto& line : TraceEvents(r, "visual_page")) IntField(line, "page");
//
// Record runs `cartoons record PROGRAM --out DIR ARGS...` from the build's bin
// directory with `env` added to the environment, DIR being a fresh directory
// under one temporary root per test process, which is also the launcher's
// current directory. The root is removed when the process ends, unless
// CARTOONS_KEEP_RECORDINGS is set (then its path is printed to stderr so the
// pictures can be looked at). A launcher that cannot
// be started is reported as exit code 127.
//
// ReadPng and Png::at throw std::runtime_error with the reason on a file that
// cannot be read or a pixel outside the picture.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Recording {
  int exit_code = -1;
  std::string out;  // the launcher's standard output
  std::string dir;  // the output directory: trace.jsonl, *.png, audio.wav
  std::vector<std::string> trace_lines;
};

Recording Record(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
// The same into an existing directory `dir` (from MakeTempDir), as it is.
Recording RecordIn(const std::string& dir, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {});

struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row after row, three bytes a pixel
  std::array<std::uint8_t, 3> at(int x, int y) const;
};

Png ReadPng(const std::string& path);

// The virtual time of a trace line in microseconds; -1 for a line without one.
long long Time(const std::string& line);

// "--shot", "MSms" for each time in milliseconds, for Record's arguments.
std::vector<std::string> ShotArgs(const std::vector<long long>& ms);
// The picture a recording's --shot at `ms` milliseconds saved.
Png ReadShot(const Recording& recording, long long ms);

// The trace lines whose "ev" is `ev`, in order.
std::vector<std::string> TraceEvents(const Recording& recording, const std::string& ev);

// A field of one JSON trace line: a number (the integer part of a fraction)
// or a string with its escapes resolved; nullopt when the line has no such
// field of that kind.
std::optional<long long> IntField(const std::string& line, const std::string& key);
std::optional<std::string> StringField(const std::string& line, const std::string& key);

// The whole content of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// A fresh empty directory under the same temporary root as the recordings,
// for fixtures such as a driver directory.
std::string MakeTempDir(const std::string& tag);

// The two ways graphics start-up fails for want of a driver: no driver file
// in the driver directory, or one that is not a driver file. `message` is
// what GraphErrorMsg says of it.
struct DriverFault {
  const char* name;
  bool file_present;
  const char* message;
};
inline constexpr DriverFault kDriverFaults[] = {
    {"missing driver", false, "Device driver file not found (vga16.drv)"},
    {"invalid driver", true, "Invalid device driver file (vga16.drv)"},
};
// A fresh driver directory with the fault, for CARTOONS_DRIVER_DIR; the
// stroked font file is there beside an invalid driver.
std::string FaultyDriverDir(const DriverFault& fault);
