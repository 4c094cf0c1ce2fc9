// The file that keeps the window's settings between runs
// (frontends/window/remembered_settings.h): window.conf in
// $XDG_CONFIG_HOME/cartoons/, or in ~/.config/cartoons/ where that is not
// set. It is read when the window opens and written when it closes, whole
// under a temporary name beside it and then renamed over it, so that a run
// stopped midway, a full disk or two windows closing at once never leave a
// file cut short. It is never waited on: anything but a regular file there
// (a pipe, a device, a socket, a directory) is not a settings file. A link
// there (a dotfile kept among one's own files) stays a link: the file it
// leads to is read, and written the same way beside itself, keeping its
// permissions.
#pragma once

#include <filesystem>
#include <string>

#include "base/expected.h"
#include "frontends/window/remembered_settings.h"

namespace pc {

// Empty when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set:
// then nothing is kept.
std::filesystem::path SettingsFilePath();

// The settings kept there, none when there is no such file; an error saying
// what is wrong with the file ("not a settings file" for one not regular).
Expected<RememberedSettings> ReadSettingsFile(const std::filesystem::path& path);

// Creates the file's folder where needed (only its owner may use it), and
// writes the file; an error with the reason when it cannot.
Expected<Done> WriteSettingsFile(const std::filesystem::path& path,
                                 const RememberedSettings& settings);

// The same for any small text file kept beside it (resume_file.h): its
// text, empty when there is no such file; and the text written whole, the
// same way.
Expected<std::string> ReadKeptFile(const std::filesystem::path& path);
Expected<Done> WriteKeptFile(const std::filesystem::path& path, const std::string& text);

}  // namespace pc
