// RunMemory: what the runs of a program leave behind so that a later run
// can go over the same ground fast. It keeps, in call order, what each
// drawing call cost and what it gave back (a text's advance, the pixels
// GetImage read), and at retraces every kCopyEvery a copy of the video
// memory, each named by an id.
//
// A run begun again as a ghost skips the drawing, charging the costs kept:
// it goes the very same way (the same times, keys and results) while it
// moves only numbers, up to the retrace of a kept copy, where the video
// memory is put back and the run goes on drawing for real. The frontend
// that restarts runs owns the memory (Frontend::Memory); it lives across
// runs. Which copy a run may go to is the frontend's to say: a copy serves
// only a run with the same keys up to its moment, and the keys are the
// frontend's. What a run records where it differs from what was kept
// replaces it, and the copies that depended on the old record go. The
// copies are kept within a budget of bytes, thinned out as they reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "clock/micros.h"
#include "video/card.h"

namespace pc {

class RunMemory {
 public:
  static constexpr Micros kCopyEvery = 2 * kMicrosPerSecond;
  // The copies hold at most this many bytes (their video memory and keys):
  // a cartoon that runs until a key would otherwise fill the page's memory
  // in hours. Past it, every other copy goes and copies are taken half as
  // often; seeks stay as exact, their ghosts going further before drawing.
  static constexpr std::size_t kCopyBudget = 64 << 20;

  // A copy kept: its name, its retrace and how many drawing calls the run
  // had made by then.
  struct CopyMark {
    std::uint64_t id = 0;
    Micros t = 0;
    std::size_t calls = 0;
  };
  // The copies, in time order.
  std::vector<CopyMark> Copies() const;
  // The copy taken, or found the same as one kept, at the latest retrace
  // of the run under way, if one was.
  std::optional<CopyMark> CopyJustPassed() const { return passed_; }

  // The frontend's side, between runs: the next run goes as a ghost up to
  // the copy `id`, or draws from its start when there is none (or the copy
  // is gone by then).
  void PlanGhost(std::optional<std::uint64_t> id) { planned_ = id; }
  // The same for the run under way: it goes on as a ghost to the copy `id`
  // when that lies ahead of it, or on drawing.
  void GhostAhead(std::optional<std::uint64_t> id);

  // The machine's side. A run begins: a ghost if one was planned.
  void BeginRun();
  bool ghost() const { return ghost_until_.has_value(); }
  // A drawing call drawn for real, with its cost and what it gave back.
  void Record(double cost, int value = 0);
  void RecordBytes(double cost, std::span<const std::uint8_t> bytes);
  // A drawing call skipped by a ghost: what it cost and gave the first time.
  struct Kept {
    double cost = 0;
    int value = 0;
  };
  Kept Replay();
  // The pixels a GetImage call read, for the call Replay just gave.
  std::span<const std::uint8_t> ReplayBytes(const Kept& kept) const;
  // At the start of every retrace, before keys are polled: takes a copy
  // when one is due, or ends a ghost run at its copy, putting the video
  // memory back. False when a ghost run has gone astray (it did not pass
  // its copy): the run must begin again, drawing.
  bool AtRetrace(Micros t, VideoCard& card);
  // When the program ends. False when a ghost run ended before it reached
  // its copy, so nothing of its picture was drawn: the run must begin
  // again, drawing.
  bool AtEnd();

  std::size_t copies() const { return copies_.size(); }
  // The bytes the copies hold, chunks shared among them counted once.
  std::size_t copy_bytes() const { return copy_bytes_; }

 private:
  struct Entry {
    double cost = 0;
    int value = 0;  // a text's advance, or for GetImage an index into bytes_
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  using Chunk = std::shared_ptr<const std::vector<std::uint8_t>>;
  struct Copy {
    std::uint64_t id = 0;  // names it while others come and go
    Micros t = 0;
    std::size_t calls = 0;  // drawing calls made before it
    std::vector<std::vector<Chunk>> pages;
  };

  void Put(const Entry& entry);
  void TakeCopy(Micros t, VideoCard& card);
  // Whether the card's mode has the pages the copy holds.
  bool Fits(const Copy& copy, VideoCard& card) const;
  // Whether the copy holds the card's video memory as it is.
  bool Holds(const Copy& copy, VideoCard& card) const;
  void Restore(const Copy& copy, VideoCard& card);
  // Copies that depend on the record from call `call` on are no longer good.
  void DropCopiesFrom(std::size_t call);
  // Thins the copies out until they fit kCopyBudget.
  void KeepWithinBudget();
  std::size_t CountCopyBytes() const;
  std::optional<std::size_t> IndexOf(std::uint64_t id) const;

  std::vector<Entry> entries_;
  std::vector<std::vector<std::uint8_t>> bytes_;
  std::vector<Copy> copies_;    // in time order
  std::size_t last_taken_ = 0;  // the copy taken last, whose chunks the next one may share
  std::uint64_t next_id_ = 0;
  std::size_t copy_bytes_ = 0;
  Micros copy_every_ = kCopyEvery;
  std::optional<CopyMark> passed_;

  // The copy the next run ghosts to, by id: a run asked to begin again may
  // take or drop copies before it ends.
  std::optional<std::uint64_t> planned_;
  std::optional<std::size_t> ghost_until_;
  std::size_t cursor_ = 0;           // the run's next drawing call
  bool astray_ = false;              // a ghost asked for more than was recorded
  std::optional<Micros> last_copy_;  // when this run took or reached its last copy
};

}  // namespace pc
