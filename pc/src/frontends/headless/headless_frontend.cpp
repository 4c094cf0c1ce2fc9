#include "frontends/headless/headless_frontend.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/exit_codes.h"
#include "base/stop_signals.h"
#include "frontends/headless/directory_lock.h"
#include "frontends/headless/export.h"
#include "frontends/headless/exports.h"
#include "frontends/headless/file_failures.h"
#include "frontends/headless/output_directory.h"
#include "frontends/headless/recording.h"
#include "frontends/headless/recording_names.h"
#include "frontends/headless/removable.h"
#include "keyboard/key_schedule.h"

namespace pc {
namespace {

// What a recording holds from its start: the directory's lock and the
// writers of its files, the files written as the run goes already made,
// all once every check that could refuse the run is passed and before
// anything of an earlier run is removed.
struct StartedFiles {
  std::unique_ptr<DirectoryLock> lock;
  std::unique_ptr<Recording> recording;
};

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const HeadlessOptions& options, std::shared_ptr<const OutputDirectory> dir,
                   StartedFiles files)
      : dir_(std::move(dir)),
        lock_(std::move(files.lock)),
        recording_(std::move(files.recording)),
        until_(options.until),
        keys_(options.keys_given ? KeySchedule(options.script) : KeySchedule()) {}

  void OnEvent(Micros t, const MachineEvent& event) override {
    recording_->OnEvent(t, event);
    if (std::holds_alternative<WaitEvent>(event)) keys_.WaitBegins(t);
  }

  void OnRetrace(Micros t, const Screen& screen, bool changed) override {
    recording_->OnRetrace(t, screen, changed);
  }

  void PollKeys(Micros now, KeySink& keys) override {
    for (const KeyStroke& key : keys_.TakeDue(now)) keys.Press(key);
  }

  Micros NextKeyDue(Micros) override { return keys_.NextDue(); }

  // Console text goes on to standard output as it comes. Once its reader
  // has gone, the run ends as for a stop, its files finished.
  void WriteConsole(std::string_view utf8) override {
    if (console_lost_) return;
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() &&
        std::fflush(stdout) == 0) {
      return;
    }
    console_lost_ = true;
    if (errno == EPIPE) {
      std::fprintf(stderr, "headless: standard output is closed: the run ends here\n");
      StopSignalGuard::Stop(SIGPIPE);
      return;
    }
    std::fprintf(stderr,
                 "headless: cannot write to standard output: %s (the trace keeps the text)\n",
                 std::strerror(errno));
  }

  Micros Deadline() const override { return until_; }
  bool QuitRequested() const override { return StopSignalGuard::Received() != 0; }
  bool OutputFailed() const override { return recording_->failed(); }
  // A recording never goes back: it runs once.
  RunMemory* Memory() override { return nullptr; }

  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    const RunEnding ending = QuitRequested()            ? RunEnding::kStopped
                             : exit_code == kExitCutOff ? RunEnding::kCutOff
                                                        : RunEnding::kByItself;
    recording_->OnEnd(t, exit_code, screen, ending);
  }

 private:
  StopSignalGuard stop_signals_;
  std::shared_ptr<const OutputDirectory> dir_;  // outlives the lock, which is held in it
  std::unique_ptr<DirectoryLock> lock_;         // released once the files are done with
  std::unique_ptr<Recording> recording_;
  Micros until_;
  KeySchedule keys_;
  bool console_lost_ = false;  // standard output failed, and that was said
};

// The lock and the files of a recording into `dir`, or the first thing that
// refuses the run: found before anything is made where it can be (a
// directory in a file's way, a directory or an earlier run's file that
// could not be removed), otherwise before anything of an earlier run is
// removed (what was made is gone again then).
Expected<StartedFiles> StartFiles(const HeadlessOptions& options,
                                  const std::shared_ptr<const OutputDirectory>& dir) {
  StartedFiles f;
  Expected<std::unique_ptr<DirectoryLock>> lock = DirectoryLock::Take(*dir);
  if (!lock) return lock.error();
  f.lock = std::move(*lock);
  for (const Expected<Done>& check :
       {CheckNoDirectoryInTheWay(*dir, options), CheckRemovableIn(*dir),
        CheckEarlierRecordingRemovable(*dir)}) {
    if (!check) return check.error();
  }
  const auto failures = std::make_shared<FileFailures>(dir);
  f.recording = std::make_unique<Recording>(options.from, failures);
  std::vector<std::optional<FileId>> keep;
  for (const RecordingFile& row : kEveryRecordingFiles) {
    Expected<std::unique_ptr<Export>> opened = OpenRecordingFile(row, options, dir, failures);
    if (!opened) return Invalid(dir->PathOf(row.name).string() + ": " + opened.error().message);
    if (*opened == nullptr) continue;
    keep.push_back((*opened)->file());
    f.recording->Add(row.name, ExportFailure::kFailsTheRun, "", std::move(*opened));
  }
  const bool subtitles =
      std::any_of(options.exports.begin(), options.exports.end(),
                  [](const ExportRequest& e) { return e.row->kind == ExportKind::kSubtitles; });
  for (const ExportRequest& request : options.exports) {
    if (request.row->holds == ExportSetting::kPosterMoment && request.moment < options.from) {
      failures->Warn(request.row->file, "its moment comes before the recording begins");
      continue;
    }
    Expected<std::unique_ptr<Export>> opened = OpenExport(request, dir, options.look, subtitles);
    if (opened) {
      keep.push_back((*opened)->file());
      f.recording->Add(request.row->file, request.row->on_failure, request.row->lost,
                       std::move(*opened));
      continue;
    }
    if (request.row->on_failure == ExportFailure::kFailsTheRun) {
      return Invalid(dir->PathOf(request.row->file).string() + ": " + opened.error().message);
    }
    failures->Warn(request.row->file, opened.error().message + " (" + request.row->lost + ")");
  }
  if (const Expected<Done> removed = RemoveEarlierRecording(*dir, keep); !removed) {
    return removed.error();
  }
  return f;
}

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeHeadlessFrontend(const HeadlessOptions& options) {
  Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Create(options.out_dir);
  if (!dir) return dir.error();
  Expected<StartedFiles> files = StartFiles(options, *dir);
  if (!files) {
    // A refused run leaves nothing behind: its files and its lock went with
    // the refusal, and the folders it made go now.
    (*dir)->RemoveCreated();
    return files.error();
  }
  return std::unique_ptr<Frontend>(
      std::make_unique<HeadlessFrontend>(options, std::move(*dir), std::move(*files)));
}

}  // namespace pc
