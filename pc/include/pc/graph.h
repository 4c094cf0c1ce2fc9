// The graphics library of the emulated 16-colour EGA/VGA card.
//
// Usage: InitGraph(driver, mode, DriverDirectory()) reads the driver file from
// the directory (an empty name means the current directory; a name that does
// not hold the file falls back on the current directory) and starts the mode;
// then GraphResult() tells how it went. Drawing goes to the active page,
// whatever page is visible; everything is clipped at the screen's edges.
//
// Result conventions: calls that can fail set the result that GraphResult
// returns (and resets): grOk, or a negative code whose text GraphErrorMsg
// gives. Any drawing call while no graphics mode is started writes
// "Graphics Error: Graphics not initialized (use InitGraph)" on the console and
// ends the program with exit code 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/image_block.h"
#include "pc/types.h"

namespace pc {

// Start-up and shut-down.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view directory);
std::int16_t GraphResult();
std::string GraphErrorMsg(std::int16_t code);
void SetGraphMode(std::int16_t mode);
void CloseGraph();

// Screen, pages and palette.
void ClearDevice();
std::int16_t GetMaxX();
std::int16_t GetMaxY();
std::uint16_t GetBkColor();
void SetBkColor(std::uint16_t color);
void GetViewSettings(ViewPortType& view);
void SetActivePage(std::uint16_t page);
void SetVisualPage(std::uint16_t page);
void SetRGBPalette(std::int16_t reg, std::int16_t red, std::int16_t green, std::int16_t blue);
void SetAspectRatio(std::uint16_t xasp, std::uint16_t yasp);
void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp);

// Drawing state.
void SetColor(std::uint16_t color);
std::uint16_t GetColor();
void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness);
void SetFillStyle(std::uint16_t pattern, std::uint16_t color);
void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size);
void SetTextJustify(std::uint16_t horiz, std::uint16_t vert);

// Lines and outlines, in the drawing colour and line style.
void MoveTo(std::int16_t x, std::int16_t y);
void LineRel(std::int16_t dx, std::int16_t dy);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Circle(std::int16_t x, std::int16_t y, std::uint16_t radius);
void Arc(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
         std::uint16_t radius);
void Ellipse(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
             std::uint16_t xradius, std::uint16_t yradius);
void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color);

// Filled shapes: the fill style inside, outlines in the drawing colour.
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void FillEllipse(std::int16_t x, std::int16_t y, std::uint16_t xradius, std::uint16_t yradius);
void Sector(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
            std::uint16_t xradius, std::uint16_t yradius);
void PieSlice(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
              std::uint16_t radius);
void FillPoly(std::span<const PointType> points);
// Fills the region around the seed up to pixels of the border colour, in the
// fill style. A seed on the border colour, or off the screen, changes nothing.
void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border);

// Text in the current font, at the current position or at a point.
void OutText(std::string_view text);
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);

// Saved pixel blocks.
std::uint16_t ImageSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void GetImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              ImageBlock& block);
void PutImage(std::int16_t x, std::int16_t y, const ImageBlock& block, std::uint16_t op);

}  // namespace pc
