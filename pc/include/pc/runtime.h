// The run time: console text, line input, the random generator, memory for
// pixel blocks and the end of the program.
//
// Texts are code page 866 bytes (see <pc/cp866.h>). Write and WriteLn go to
// the text screen at the cursor and also to standard output as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/image_block.h"

namespace pc {

void Write(std::string_view text);
void WriteLn(std::string_view text = {});
// Waits for a line ended by Enter, echoing it at the cursor; returns it
// without the line end.
std::string ReadLn();

// seed := seed * 134775813 + 1 (mod 2^32), starting from 0; returns
// (seed * n) div 2^32.
std::uint16_t Random(std::uint16_t n);

// Memory for a pixel block of `bytes` bytes, never given back.
ImageBlock GetMem(std::uint32_t bytes);

// Ends the program at once with the exit code.
[[noreturn]] void Halt(int code);

}  // namespace pc
