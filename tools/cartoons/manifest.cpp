#include "manifest.h"

namespace cartoons {

const std::vector<Cartoon>& Manifest() {
  static const std::vector<Cartoon> manifest = {
      {"villages", "a rainy village and a sunny one, a small steam locomotive rolling across both"},
      {"river", "title screens, a winter river, an animal fishing with its tail, a toothy fish"},
      {"spaceship", "a wheeled space ship drives under the stars, sounds three tones and rises"},
      {"tank", "a tank drives left and fires a blinking shell"},
      {"spinstar", "a pulsing, turning star bounces about until a key is pressed"},
      {"cloudsun", "a cloud with a face drifts over a twinkling sun as evening falls"},
      {"cloudnight", "the cloud at night: a black sky, a hatched ground, one lit round window"},
      {"tower", "a figure falls from a tower with a whistle, an ambulance comes and goes"},
      {"aquarium", "a fish swims to and fro in a round bowl on a stand"},
      {"bun", "a round face rolls down a road, over a bridge, past an apple tree"},
      {"swan", "a swan glides over a lake below hills and a sun"},
      {"trafficlight", "the lights change from red to green and a truck drives off"},
      {"colorramp", "a text drawn 480 times down a diagonal in changing colours"},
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
