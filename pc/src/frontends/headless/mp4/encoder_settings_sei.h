// DropEncoderSettings: removes x264's account of its own settings from an
// H.264 packet. x264 puts it, as text, in an SEI message of the first
// frame; among the settings is the number of threads, the one thing in the
// file that would follow the machine's cores. Without it, the file is the
// same byte for byte whatever the thread count (x264's frame threads code
// the same pictures however many there are). Decoders need none of it.
//
//   if (first_video_packet && !DropEncoderSettings(*packet)) ...out of memory...
//
// The packet's NAL units may be in Annex B form (start codes) or preceded
// by 4-byte lengths; every other NAL unit is left as it is.
#pragma once

extern "C" {
#include <libavcodec/packet.h>
}

namespace pc {

// False when out of memory (the packet is then as it was).
bool DropEncoderSettings(AVPacket& packet);

}  // namespace pc
