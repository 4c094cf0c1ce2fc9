// Whether names can be removed from a recording's directory, found out
// before anything is created or removed there, so that a run that could not
// clear away an earlier run's files, or its own, is refused with the
// directory as it was. What is checked is what the system checks at a
// removal: the directory's write permission, its append-only and immutable
// attributes, and for each file its own attributes and, in a directory with
// the sticky bit (a shared folder such as /tmp), whose it is. Attributes
// are read where the file system keeps them (statx); a removal that still
// fails, say because something changed in between, is said where it fails.
//
//   if (Expected<Done> ok = CheckRemovableIn(dir); !ok) return ok.error();
//   if (std::optional<std::string> why = WhyNotRemovable(dir, "final.png")) ...
#pragma once

#include <optional>
#include <string>

#include "base/expected.h"
#include "frontends/headless/output_directory.h"

namespace pc {

// An error ("cannot record into D: ...") when what the run makes in `dir`
// could not be removed from it.
Expected<Done> CheckRemovableIn(const OutputDirectory& dir);

// Why `name` in `dir` could not be removed ("it is immutable"); none where,
// as far as can be told, it can. CheckRemovableIn covers the directory.
std::optional<std::string> WhyNotRemovable(const OutputDirectory& dir, const std::string& name);

}  // namespace pc
