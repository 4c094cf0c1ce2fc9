/*
 * Puts one SharedPage in anonymous shared memory, so that a picture Put in one process can be
 * copied out by Render in another.
 */
#include "apart/shared_page.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace pc {

Expected<SharedPage*> SharedPage::Map() {
  void* at =
      mmap(nullptr, sizeof(SharedPage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) {
    return Invalid(std::string("no memory to share with the run: ") + std::strerror(errno));
  }
  // Built in place, hence the explicit destructor call in Unmap.
  return new (at) SharedPage;
}

void SharedPage::Unmap(SharedPage* page) {
  if (page == nullptr) return;
  page->~SharedPage();
  munmap(page, sizeof(SharedPage));
}

bool SharedPage::Put(const RgbImage& image) {
  // The size is not stored with the pixels; 640 x 480 takes 921600 of the 1036800 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() > kPictureBytes) return false;
  std::memcpy(picture, image.rgb.data(), image.rgb.size());
  return true;
}

void SharedScreen::Render(Micros, RgbImage& out) const {
  out.width = width_;
  out.height = height_;
  out.rgb.assign(page_.picture, page_.picture + static_cast<std::size_t>(width_) * height_ * 3);
}

}  // namespace pc
