// The pictures the window saves (Alt+S), as the recorder's shots are: the
// screen's own picture (640 x 480, 640 x 350, 720 x 400 ...) as a PNG,
// named with the cartoon and the moment, "villages-0m20.500s.png", in the
// desktop's pictures folder: $XDG_PICTURES_DIR (from the environment, or
// as ~/.config/user-dirs.dirs sets it), or else ~/Pictures; created where
// it is missing. A file already there is never written over: the name
// takes -2, -3 ... instead. The file appears under its name only whole.
#pragma once

#include <filesystem>
#include <string>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace pc {

// Empty when neither the settings nor HOME name one.
std::filesystem::path PicturesFolder();

// The path `user_dirs` (the text of user-dirs.dirs) gives the pictures
// folder, $HOME in it replaced by `home`; empty when it gives none.
std::filesystem::path PicturesFolderIn(const std::string& user_dirs, const std::string& home);

// Saves `picture` in `folder` as "STEM.png" (or "STEM-2.png" ...); the
// file's path, or an error with the reason.
Expected<std::filesystem::path> SavePicture(const std::filesystem::path& folder,
                                            const std::string& stem, const RgbImage& picture);

}  // namespace pc
