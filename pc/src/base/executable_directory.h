// The directory of the running program's executable: where a program finds
// the recorder's video module, and where base/install_layout.h starts from.
#pragma once

#include <string>

namespace pc {

// "." when it cannot be found out.
std::string ExecutableDirectory();

}  // namespace pc
