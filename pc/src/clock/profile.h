// Machine profiles: what each platform call costs in virtual time. A profile
// is a table of costs; `instant` costs nothing, `period` models a typical
// machine of the early nineties (see profile.cpp for the reasoning).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct Profile {
  std::string name;
  std::string description;
  double call_us = 0;          // every platform call
  double pixel_write_us = 0;   // each pixel written
  double run_us = 0;           // each horizontal run of written pixels (address set-up)
  double pixel_read_us = 0;    // each pixel read back (flood fill, GetImage)
  double block_byte_us = 0;    // each byte of a pixel block copied by PutImage
  double console_char_us = 0;  // each character written on the console
  double port_write_us = 0;    // each write to the speaker's ports
};

const std::vector<Profile>& Profiles();
// nullptr for an unknown name.
const Profile* FindProfile(std::string_view name);
// The names of the profiles, for messages: "period, instant".
std::string ProfileNames();

}  // namespace pc
