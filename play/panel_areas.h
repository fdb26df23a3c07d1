// Where the side panel's buttons and reserve take a press; the rules decide a press by them and
// the panel draws its buttons over them.
#pragma once

namespace play::panel {

// A click area, bounds inclusive.
struct Area {
  int left;
  int top;
  int right;
  int bottom;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline constexpr Area kUndoArea{208, 91, 255, 109};
inline constexpr Area kCompactionArea{208, 111, 255, 129};
inline constexpr Area kEndArea{264, 91, 311, 109};
inline constexpr Area kStatisticsArea{264, 111, 311, 129};
inline constexpr Area kReserveArea{208, 132, 255, 195};

}  // namespace play::panel
