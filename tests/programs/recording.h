// Program-test harness: records a cartoon headless through the launcher and
// reads back what it left behind.
//
//   Recording r = Record("villages", {"--profile", "instant", "--shot", "1s"});
//   Png shot = ReadPng(r.dir + "/shot-1000.png");
//   for (const auto& shown : r.trace.Of<ev::VisualPage>()) Use(shown.t_us, shown.page);
//
// Record runs `cartoons record PROGRAM --out DIR ARGS...` from the build's bin
// directory with `env` added to the environment, DIR being a fresh directory
// under one temporary root per test process, which is also the launcher's
// current directory. The root is removed when the process ends, unless
// CARTOONS_KEEP_RECORDINGS is set (then its path is printed to stderr so the
// pictures can be looked at). A launcher that cannot
// be started is reported as exit code 127.
//
// Record throws std::runtime_error on a trace line that is not an event of
// the trace (see trace_reader.h); ReadPng (png_reader.h) on a picture that
// cannot be read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "png_reader.h"
#include "trace_reader.h"

struct Recording {
  int exit_code = -1;
  std::string out;  // the launcher's standard output
  std::string dir;  // the output directory: trace.jsonl, *.png, audio.wav
  Trace trace;      // trace.jsonl's events; none when the run left no trace
};

Recording Record(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
// The same into an existing directory `dir` (from MakeTempDir), as it is.
Recording RecordIn(const std::string& dir, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {});

// "--shot", "MSms" for each time in milliseconds, for Record's arguments.
std::vector<std::string> ShotArgs(const std::vector<long long>& ms);
// The picture a recording's --shot at `ms` milliseconds saved.
Png ReadShot(const Recording& recording, long long ms);

// The whole content of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// A fresh empty directory under the same temporary root as the recordings,
// for fixtures such as a driver directory.
std::string MakeTempDir(const std::string& tag);
