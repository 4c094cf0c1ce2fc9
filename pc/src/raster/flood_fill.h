// The flood fill's builds for each instruction set, for the tests and the
// benchmarks: FloodFill (raster.h) uses the first this processor runs.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/raster.h"

namespace pc::raster {

enum class InstructionSet { kPortable, kAvx2 };

// The sets this processor runs, best first; kPortable always, last.
std::vector<InstructionSet> FloodFillInstructionSets();
const char* InstructionSetName(InstructionSet set);

// FloodFill in the given set, which must be one of FloodFillInstructionSets().
Touch FloodFillWith(InstructionSet set, Surface& s, Point seed, std::uint8_t border,
                    const Fill& fill);

}  // namespace pc::raster
