// The launcher's usage as sections of its manual page, in roff (SYNOPSIS,
// DESCRIPTION, OPTIONS and COMMANDS), made from the same command line
// definition that `cartoons help` shows, so that the two cannot drift
// apart. The build puts them into the page's template
// (packaging/cartoons.6.in).
//
//   std::cout << cartoons::ManualSections(app);
//
// Options without a group (hidden from the help) are left out; each
// command's -h, --help is named once, among the launcher's own options.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cartoons {

std::string ManualSections(const CLI::App& app);

// Text for roff: backslashes escaped, a dash that starts a word (an option)
// kept a minus sign, and a line that would read as a request guarded.
std::string Roff(const std::string& text);

}  // namespace cartoons
