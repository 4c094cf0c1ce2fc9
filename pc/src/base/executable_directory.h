// The directory of the running program's executable, where the programs'
// driver files and the recorder's video module are built.
#pragma once

#include <string>

namespace pc {

// "." when it cannot be found out.
std::string ExecutableDirectory();

}  // namespace pc
