// Start-up and shut-down of the graphics library, its result codes and their
// messages.
#include <filesystem>
#include <string>

#include "base/exit_codes.h"
#include "machine/graph_state.h"
#include "pc/graph.h"
#include "pc/runtime.h"

namespace pc {

namespace {

// The default aspect ratio of a mode, from the 4:3 screen: a pixel is
// (4 / width) wide and (3 / height) high.
void DefaultAspect(const DriverMode& mode, GraphState& g) {
  // With yasp fixed at 10000, xasp carries the ratio, rounded by the added 0.5: 640 x 480 gives
  // 10000, 640 x 350 gives 7292 and 320 x 200 gives 8333.
  g.yasp = 10000;
  g.xasp = static_cast<std::uint16_t>((4.0 * mode.height * 10000) / (3.0 * mode.width) + 0.5);
}

// Both numbers must match. The result points into driver.modes, so it must not outlive that list;
// null means the driver has no such mode.
const DriverMode* FindMode(const DriverData& driver, std::int16_t number, std::int16_t mode) {
  for (const DriverMode& m : driver.modes) {
    if (m.driver == number && m.mode == mode) return &m;
  }
  return nullptr;
}

// Shared by InitGraph and SetGraphMode, so a change of mode also resets colours, styles and
// position. The aspect ratio is set separately because it depends on the mode and Defaults leaves
// it alone.
void StartMode(GraphState& g, const DriverMode& mode) {
  Machine::Get().EnterGraphicsMode({mode.width, mode.height, mode.pages, mode.refresh_hz},
                                   g.driver.palette);
  g.active = true;
  g.mode_number = mode.mode;
  g.Defaults();
  DefaultAspect(mode, g);
}

}  // namespace

GraphState& Graph() {
  return Machine::Get().graph();
}

std::string FindGraphicsFile(std::string_view directory, const char* file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!directory.empty()) {
    // Whatever is there under the name is the directory's, to be opened and
    // judged by its loader (a pipe or a link put there is refused, never
    // waited on or followed); only nothing, or a directory, falls back.
    fs::path named = fs::path(std::string(directory)) / file;
    const fs::file_status status = fs::symlink_status(named, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return named.string();
  }
  // With the error code given, a failing current_path yields an empty path instead of throwing,
  // and the bare file name is returned.
  return (fs::current_path(ec) / file).string();
}

void GraphState::RequireGraphics() {
  // Drawing calls rely on this not coming back when no mode is started: after the message, Halt
  // ends the program.
  if (active) return;
  WriteLn("Graphics Error: Graphics not initialized (use InitGraph)");
  Halt(kExitGraphicsError);
}

// Leaves the loaded driver, the stroked font, the result code and the aspect ratio untouched, so a
// font once loaded need not be read again after a mode change.
void GraphState::Defaults() {
  color = 15;
  bk_color = 0;
  line_style = 0;
  line_pattern = 0xFFFF;
  line_thickness = 1;
  line = {};
  fill_pattern = SolidFill;
  fill = {raster::FillPatternBits(SolidFill), 15};
  text = {};
  cp_x = cp_y = 0;
}

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view directory) {
  GraphState& g = Graph();
  Machine::Get().ChargeCall();
  // Detect overwrites both arguments, so the caller sees which driver and mode were chosen; a mode
  // passed with it is ignored.
  if (driver == Detect) {
    driver = VGA;
    mode = VGAHi;
  }
  const std::string path = FindGraphicsFile(directory, kDriverFileName);
  Expected<DriverData> data = LoadDriverFile(path);
  if (!data) {
    g.result = data.error().kind == Error::Kind::kMissing ? grFileNotFound : grInvalidDriver;
    // A failed load is reported twice, in the driver argument and through GraphResult. The file
    // was read into a local, so a mode already running keeps its driver.
    driver = g.result;
    return;
  }
  const DriverMode* found = FindMode(*data, driver, mode);
  // Here the driver argument keeps its number; only GraphResult tells of the bad mode.
  if (found == nullptr) {
    g.result = grInvalidMode;
    return;
  }
  g.driver = std::move(*data);
  // Taken from the path actually used, so after a fallback to the current directory LoadStroke
  // looks for the font there as well.
  g.driver_dir = std::filesystem::path(path).parent_path().string();
  g.driver_number = driver;
  StartMode(g, *found);
  g.result = grOk;
}

std::int16_t GraphResult() {
  GraphState& g = Graph();
  const std::int16_t result = g.result;
  // Reading clears the code: a second call in a row gives grOk, so a caller that needs the value
  // twice must keep it.
  g.result = grOk;
  return result;
}

std::string GraphErrorMsg(std::int16_t code) {
  const std::string driver = kDriverFileName;
  const std::string font = kTriplexFileName;
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not installed";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found (" + driver + ")";
    case grInvalidDriver:
      return "Invalid device driver file (" + driver + ")";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grFontNotFound:
      return "Font file not found (" + font + ")";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFont:
      return "Invalid font file (" + font + ")";
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidVersion:
      return "Invalid version";
    default:
      // A code outside the list still gets a message, with its number in it.
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

void SetGraphMode(std::int16_t mode) {
  GraphState& g = Graph();
  Machine::Get().ChargeCall();
  // Reports through GraphResult instead of halting as the drawing calls do; this is also the
  // outcome after CloseGraph.
  if (!g.active) {
    g.result = grNoInitGraph;
    return;
  }
  // Searches the driver kept by InitGraph, so no file is read again.
  const DriverMode* found = FindMode(g.driver, g.driver_number, mode);
  if (found == nullptr) {
    g.result = grInvalidMode;
    return;
  }
  StartMode(g, *found);
}

void CloseGraph() {
  GraphState& g = Graph();
  Machine::Get().ChargeCall();
  // A repeated close is charged but changes nothing. The driver data stays in memory, yet only
  // InitGraph can start graphics again.
  if (!g.active) return;
  g.active = false;
  Machine::Get().EnterTextMode();
}

}  // namespace pc
