// Where the collection's files are, found from the running executable's own
// directory, so that a collection works wherever it is put (a build tree, a
// prefix, a tree moved elsewhere). A build tree keeps everything in one
// directory; an installed collection keeps each kind of file in its own
// directory under its prefix, at paths relative to the prefix that are fixed
// when the build is configured (the GNU installation directories):
//
//                                  build tree    installed under PREFIX
//   the launcher                   build/bin     PREFIX/bin
//   the programs, the video module build/bin     PREFIX/libexec/cartoons
//   the driver and font files      build/bin     PREFIX/share/cartoons
//
// An executable belongs to an installed collection when its directory is
// PREFIX/bin or PREFIX/libexec/cartoons of a PREFIX that has the programs'
// directory; anywhere else it is taken to be in a build tree.
#pragma once

#include <string>

namespace pc {

// Where the cartoons' programs and the recorder's video module are.
std::string ProgramDirectory();

// Where the driver and font files are: the programs' default driver
// directory.
std::string DataDirectory();

}  // namespace pc
