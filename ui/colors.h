// Colours as the commands name them: plain RGB values, plus the system
// colours that follow the toolkit's palette (tooltip background and text,
// button face), resolved only when a control paints.
#pragma once

#include <cstdint>

namespace ui {

// 0x00BBGGRR for a fixed colour; kSystemColorFlag | role for a palette colour.
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

constexpr TColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

}  // namespace ui

inline constexpr ui::TColor clLime = ui::rgb(0, 255, 0);
inline constexpr ui::TColor clGreen = ui::rgb(0, 128, 0);
inline constexpr ui::TColor clYellow = ui::rgb(255, 255, 0);
inline constexpr ui::TColor clRed = ui::rgb(255, 0, 0);
inline constexpr ui::TColor clSkyBlue = ui::rgb(166, 202, 240);
inline constexpr ui::TColor clBtnFace = ui::kSystemColorFlag | 15;
inline constexpr ui::TColor clInfoText = ui::kSystemColorFlag | 23;
inline constexpr ui::TColor clInfoBk = ui::kSystemColorFlag | 24;
