#include "manifest.h"

namespace cartoons {

const std::vector<Cartoon>& Manifest() {
  // The list programs/cartoons.txt, as the build writes it out.
  static const std::vector<Cartoon> manifest = {
#include "cartoon_list.inc"
  };
  return manifest;
}

const Cartoon* FindCartoon(std::string_view name) {
  for (const Cartoon& c : Manifest()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace cartoons
