#include "frontends/headless/png_file.h"

#include <memory>

#include "frontends/headless/output_file.h"
#include "png/png_writer.h"

namespace pc {

Expected<Done> WritePngFile(const std::shared_ptr<const OutputDirectory>& dir,
                            const std::string& name, const RgbImage& image) {
  Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir, name);
  if (!file) return file.error();
  // A failed write is said by the commit, in the file's words; a file not
  // committed is removed when it goes.
  if (const Expected<Done> written = WritePng(image, (*file)->stream());
      !written && (*file)->error().empty()) {
    return written.error();
  }
  return (*file)->Commit();
}

}  // namespace pc
