/*
 * Writes the GIF under a temporary name and gives it its real one only after the writer has
 * finished and the file has closed without error. Until then the destructor removes the temporary
 * file, so a recording that fails or is abandoned leaves none behind.
 */
#include "frontends/headless/gif_recording.h"

#include <cerrno>
#include <cstring>

#include "frontends/headless/sharp_scale.h"

namespace pc {

namespace fs = std::filesystem;

Expected<std::unique_ptr<GifRecording>> GifRecording::Create(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Invalid(path.string() + " is a directory");
  // "out/run.gif" is written as "out/.run.gif.partial"; staying in the same directory lets the
  // later rename work without copying data.
  fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".partial");
  std::unique_ptr<GifRecording> gif(new GifRecording(path, std::move(temporary)));
  if (!gif->file_) {
    return Invalid("cannot create " + gif->temporary_.string() + ": " + std::strerror(errno));
  }
  Expected<std::unique_ptr<GifWriter>> writer = GifWriter::Open(gif->file_, kWidth, kHeight);
  if (!writer) return writer.error();
  gif->writer_ = std::move(*writer);
  return gif;
}

GifRecording::GifRecording(fs::path path, fs::path temporary)
    : path_(std::move(path)),
      temporary_(std::move(temporary)),
      file_(temporary_, std::ios::binary | std::ios::trunc) {}

GifRecording::~GifRecording() {
  if (kept_) return;
  // Destroying an unfinished writer still closes the GIF through file_, so it must go before the
  // file is closed.
  writer_.reset();
  file_.close();
  std::error_code ec;
  fs::remove(temporary_, ec);
}

const std::string& GifRecording::error() const {
  return writer_->error();
}

bool GifRecording::AddPicture(Micros t, const RgbImage& native) {
  if (native.width <= 0 || native.height <= 0) return true;
  ScaleSharp(native, kWidth, kHeight, scaled_);
  return writer_->AddPicture(t, scaled_);
}

Expected<Done> GifRecording::Finish(Micros t) {
  if (const Expected<Done> finished = writer_->Finish(t); !finished) return finished.error();
  file_.close();
  // Closing flushes the last buffered bytes and can fail, so the stream is checked before the
  // rename.
  if (!file_) return Invalid("writing failed");
  std::error_code ec;
  fs::rename(temporary_, path_, ec);
  if (ec) return Invalid("cannot give the file its name: " + ec.message());
  kept_ = true;
  return Done{};
}

}  // namespace pc
