// RunMap: what a player knows of a run's course, for the viewer's timeline:
// the moments where the program begins a wait for a key or changes its
// screen mode, and where and how the run ends (or that it runs on without an
// end, as far as it was followed). Every run of the program that goes past a
// moment tells it; a new branch forgets what came after it.
#pragma once

#include <optional>
#include <vector>

#include "base/byte_codec.h"
#include "clock/micros.h"

namespace pc {

struct RunMark {
  enum class Kind { kWait, kGraphicsMode, kTextMode };
  Micros t = 0;
  Kind kind = Kind::kWait;
  friend bool operator==(const RunMark&, const RunMark&) = default;
};

struct RunEnd {
  Micros t = 0;
  int exit_code = 0;
  friend bool operator==(const RunEnd&, const RunEnd&) = default;
};

class RunMap {
 public:
  // A mark a run passed; one already known is not added again.
  void Learn(const RunMark& mark);
  void LearnEnd(const RunEnd& end) {
    end_ = end;
    open_until_.reset();
  }
  // The run was followed to t without ending (a cut-off): as far as is
  // known, it does not end.
  void LearnOpenUntil(Micros t);
  // A new branch at t: marks after it and the end are no longer known.
  void ForgetAfter(Micros t);

  const std::vector<RunMark>& marks() const { return marks_; }
  const std::optional<RunEnd>& end() const { return end_; }
  // Set when the run was followed this far and did not end.
  const std::optional<Micros>& open_until() const { return open_until_; }

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

  friend bool operator==(const RunMap&, const RunMap&) = default;

 private:
  std::vector<RunMark> marks_;  // in time order
  std::optional<RunEnd> end_;
  std::optional<Micros> open_until_;
};

// How far the run is known to go: its end, or else the furthest of how far
// it was followed and its marks.
Micros KnownSpan(const RunMap& map);

}  // namespace pc
