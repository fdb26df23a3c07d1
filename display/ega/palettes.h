// The four colour sets of the 16-colour build, as EGA palette register values (17 bytes with the
// overscan value) and as VGA colour register values (6-bit red, green, blue).
#pragma once

#include <array>
#include <cstdint>

namespace display::ega {

struct Rgb6 {
  std::uint8_t r, g, b;
};

using EgaPaletteTable = std::array<std::uint8_t, 17>;
using VgaPaletteTable = std::array<Rgb6, 16>;

// 0 play screen, 1 menus, 2 logo, 3 swap picture.
inline constexpr std::array<EgaPaletteTable, 4> kEgaSets{{
    {0x00, 0x11, 0x01, 0x15, 0x05, 0x12, 0x02, 0x14, 0x04, 0x07, 0x10, 0x16, 0x06, 0x16, 0x00, 0x17,
     0x00},
    {0x00, 0x12, 0x16, 0x15, 0x14, 0x07, 0x17, 0x11, 0x01, 0x10, 0x03, 0x13, 0x17, 0x03, 0x10, 0x17,
     0x00},
    {0x17, 0x10, 0x10, 0x07, 0x06, 0x06, 0x04, 0x07, 0x11, 0x11, 0x07, 0x15, 0x05, 0x05, 0x05, 0x00,
     0x00},
    {0x05, 0x13, 0x03, 0x10, 0x13, 0x03, 0x01, 0x07, 0x10, 0x04, 0x04, 0x06, 0x17, 0x16, 0x06, 0x00,
     0x00},
}};

inline constexpr std::array<VgaPaletteTable, 4> kVgaSets{{
    {{{0, 0, 0},
      {30, 30, 63},
      {0, 0, 63},
      {63, 30, 63},
      {50, 0, 50},
      {30, 63, 30},
      {0, 50, 0},
      {63, 30, 30},
      {55, 0, 0},
      {50, 50, 50},
      {30, 30, 30},
      {63, 55, 0},
      {50, 40, 0},
      {63, 58, 42},
      {0, 0, 0},
      {63, 63, 63}}},
    {{{0, 0, 0},
      {0, 63, 0},
      {63, 55, 0},
      {63, 0, 63},
      {63, 0, 0},
      {44, 44, 44},
      {54, 54, 54},
      {0, 0, 63},
      {0, 28, 28},
      {2, 36, 36},
      {8, 45, 45},
      {13, 54, 54},
      {21, 63, 63},
      {4, 40, 40},
      {27, 27, 27},
      {63, 63, 63}}},
    {{{56, 56, 56},
      {0, 16, 16},
      {0, 24, 24},
      {56, 48, 32},
      {56, 40, 0},
      {56, 24, 0},
      {56, 8, 0},
      {32, 48, 56},
      {16, 40, 56},
      {8, 32, 56},
      {56, 40, 56},
      {56, 32, 56},
      {48, 16, 48},
      {40, 8, 40},
      {32, 0, 32},
      {0, 0, 0}}},
    {{{32, 8, 32},
      {32, 56, 56},
      {0, 48, 40},
      {0, 24, 16},
      {24, 48, 56},
      {0, 32, 56},
      {0, 16, 32},
      {56, 32, 40},
      {24, 0, 24},
      {56, 0, 16},
      {40, 0, 8},
      {32, 24, 0},
      {56, 56, 56},
      {56, 48, 8},
      {48, 32, 0},
      {0, 0, 0}}},
}};

// A 6-bit colour component as 8 bits (63 -> 255).
constexpr std::uint8_t scale6(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

constexpr std::uint32_t to_xrgb(Rgb6 c) {
  return (static_cast<std::uint32_t>(scale6(c.r)) << 16) |
         (static_cast<std::uint32_t>(scale6(c.g)) << 8) | scale6(c.b);
}

}  // namespace display::ega
