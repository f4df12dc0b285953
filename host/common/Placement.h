// Where the host places an object: the size it gives one before the object asks for more (GetMinimumSize).
#pragma once

inline constexpr int kPlacedObjectWidth = 300;
inline constexpr int kPlacedObjectHeight = 400;
