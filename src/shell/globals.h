// Shell globals: owned by the main window, read by every simulation window.
#pragma once

#include <array>
#include <cstdint>

namespace shell {

inline constexpr int simulationCount = 31;

// 1: no window of that simulation exists; 0: its window exists.
inline std::array<std::uint8_t, simulationCount> simulationClosed = [] {
  std::array<std::uint8_t, simulationCount> a{};
  a.fill(1);
  return a;
}();

inline int childWidth = 800;
inline int childHeight = 600;
inline int panelHeight = 26;
inline int controlHeight = 17;
inline int controlTop = 4;
inline bool hintsEnabled = false;
inline std::uint8_t languageIndex = 1;  // 0 it, 1 en, 2 fr, 3 loaded
inline std::uint8_t colourDepth = 32;

}  // namespace shell
