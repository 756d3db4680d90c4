#pragma once

#include "engine/ui/graphics.h"

/// The app's icons, drawn on a grid of 24 by 24.
namespace velmix::icon {

inline constexpr IconDrawing kBack{"M15 5 8 12 15 19"};
inline constexpr IconDrawing kForward{"M9 5 16 12 9 19"};
inline constexpr IconDrawing kClose{"M6 6 18 18 M18 6 6 18"};
inline constexpr IconDrawing kCheck{"M5 12.5 10 17.5 19 7"};
inline constexpr IconDrawing kPlus{"M12 5 V19 M5 12 H19"};
inline constexpr IconDrawing kAlert{"O12 12 9 M12 7.5 V12.5 M12 16.3 V16.4"};
inline constexpr IconDrawing kNone{"O12 12 8.5 M6 18 18 6"};
inline constexpr IconDrawing kReset{"A12 12 8 -150 160 M4.5 3.5 V8.3 H9.3"};
inline constexpr IconDrawing kTrash{"M4 7 H20 M9.5 7 V4 H14.5 V7 M6 7 7 20 H17 L18 7 M10 11 V16 M14 11 V16"};
inline constexpr IconDrawing kStar{
    "M12 3.5 14.6 9 20.5 9.7 16.1 13.8 17.3 19.7 12 16.8 6.7 19.7 7.9 13.8 3.5 9.7 9.4 9 Z"};

inline constexpr IconDrawing kVideo{"R2.5 6 13 12 3 M15.5 10.5 21.5 7.5 V16.5 L15.5 13.5"};
inline constexpr IconDrawing kPhoto{"R3 4 18 16 3 O8.5 9.5 1.5 M4 18 10 13.5 13 15.5 16.5 12 21 16"};
inline constexpr IconDrawing kCompare{
    "R3 5 18 14 3 M12 2.5 V21.5",
    "M12 5.5 H18 C19.4 5.5 20.5 6.6 20.5 8 V16 C20.5 17.4 19.4 18.5 18 18.5 H12 Z"};
inline constexpr IconDrawing kCube{"M12 3 20 7.5 V16.5 L12 21 4 16.5 V7.5 Z M4 7.5 12 12 20 7.5 M12 12 V21"};
inline constexpr IconDrawing kAlbum{
    "R4 4 6.5 6.5 2 R13.5 4 6.5 6.5 2 R4 13.5 6.5 6.5 2 R13.5 13.5 6.5 6.5 2"};
inline constexpr IconDrawing kFolder{
    "M3 7 C3 6 4 5 5 5 H9 L11 7.5 H19 C20 7.5 21 8.5 21 9.5 V17 C21 18 20 19 19 19 H5 C4 19 3 18 3 17 Z"};

inline constexpr IconDrawing kLooks{"O12 8.5 5 O8.2 15 5 O15.8 15 5"};
inline constexpr IconDrawing kFilters{
    "M10 5 11.9 10.6 17.5 12.5 11.9 14.4 10 20 8.1 14.4 2.5 12.5 8.1 10.6 Z M18.5 3 V8 M16 5.5 H21"};
inline constexpr IconDrawing kTrim{"O6 6.5 2.8 O6 17.5 2.8 M8.3 8.2 20 18 M8.3 15.8 20 6"};
inline constexpr IconDrawing kText{"M5 7.5 V5 H19 V7.5 M12 5 V19 M9 19 H15"};
inline constexpr IconDrawing kMusic{"O6.5 17.5 2.5 O16.5 15.5 2.5 M9 17.5 V6 L19 4 V15.5"};
inline constexpr IconDrawing kAdjust{
    "M4 7.5 H12.5 M17.5 7.5 H20 O15 7.5 2.5 M4 16.5 H6.5 M11.5 16.5 H20 O9 16.5 2.5"};

inline constexpr IconDrawing kPlay{.filled = "M8.5 5.5 18.5 12 8.5 18.5 Z"};
inline constexpr IconDrawing kPause{.filled = "R7 5.5 2.2 13 0.5 R14.8 5.5 2.2 13 0.5"};
inline constexpr IconDrawing kStop{.filled = "R7 7 10 10 1"};

inline constexpr IconDrawing kDownload{"M12 4 V15 M7.5 10.5 12 15 16.5 10.5 M5 19.5 H19"};
inline constexpr IconDrawing kShare{
    "O6 12 2.5 O17.5 5.5 2.5 O17.5 18.5 2.5 M8.3 10.7 15.2 6.8 M8.3 13.3 15.2 17.2"};
inline constexpr IconDrawing kOpen{
    "M10 5 H7 C6 5 5 6 5 7 V17 C5 18 6 19 7 19 H17 C18 19 19 18 19 17 V14 M14 4 H20 V10 M20 4 11.5 12.5"};
inline constexpr IconDrawing kCopy{
    "R8.5 8.5 11.5 11.5 2.5 M15.5 5.5 C15.5 4.7 14.8 4 14 4 H6 C5 4 4 5 4 6 V14 C4 14.8 4.7 15.5 5.5 15.5"};

}  // namespace velmix::icon
