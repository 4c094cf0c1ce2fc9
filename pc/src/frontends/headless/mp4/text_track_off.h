// The MP4 muxer marks the first track of each kind as enabled, the flag that
// players take as "shown by default"; a text track is to stay off until the
// viewer chooses it. TextTrackOff finds, in the movie box as it was written
// (`moov`: the box, whole), the track header flags of every text track
// (handler "sbtl" or "text"): the offsets, from the box's start, of the
// bytes that hold their enabled flag, which the caller clears in the file.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pc {

// The offsets of the flag bytes; none where the box holds no text track or
// is not a well-formed movie box.
std::vector<std::size_t> TextTrackEnabledBytes(std::string_view moov);

// The bit of such a byte that says enabled.
inline constexpr unsigned char kTrackEnabledBit = 0x01;

}  // namespace pc
