// The period monitor's scan lines: how much light each output row gets.
//
// The monitor swept every mode over the same height of its tube, so the
// fewer the lines, the wider the dark gaps between them. In the 350-line mode
// they show; the 200-line mode was line-doubled, each of its rows drawn as a
// pair of scan lines, 400 in all, and shows them finer; the 400 lines of the
// text mode and the 480 of the high mode all but filled the screen, and get
// none. Across its height a scan line's light follows a raised cosine, full
// at its centre and 1 - kScanLineDepth at its edges; an output row gets the
// mean over the part of the lines it covers. Where a line is under three
// output rows tall its depth fades, to nothing at two rows: thinner lines
// cannot be drawn evenly and would beat against the rows.
//
// A row's gain is its light over the mean light of all rows, so colours keep
// their brightness on average; the brightest clip at the lines' centres,
// which widens bright lines as the beam's bloom did.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

inline constexpr double kScanLineDepth = 0.55;

// The light of each of `output_height` rows showing a picture
// `picture_height` lines high, 0..1; empty when the mode shows no scan lines
// or they are too fine to draw.
std::vector<double> ScanLineLight(int picture_height, int output_height);

// The gain of each row, in 128ths.
inline constexpr int kGainShift = 7;
std::vector<std::uint16_t> ScanLineGains(const std::vector<double>& light);

}  // namespace pc
