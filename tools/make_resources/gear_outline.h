// Outline of an involute spur gear, as a closed polygon, for the pictures
// that make_resources draws (the photograph and the icon).
#pragma once

#include <vector>

namespace gearspan::resources {

struct Point {
    double x;
    double y;
};

struct GearShape {
    int teeth;                // z
    double module;            // m, in pixels
    double pressureAngleDeg;  // alpha
    double profileShift;      // x
};

// Radii of the circles that define the teeth.
struct GearCircles {
    double pitch;  // m z / 2
    double base;   // pitch cos(alpha): where the involute flanks start
    double tip;    // pitch + m (1 + x)
    double root;   // pitch - m (1.25 - x)
};

GearCircles CirclesOf(const GearShape& gear);

// The outline of the gear centred at `centre`, in order of growing angle;
// tooth 0 is centred on the direction `rotation` (radians, as atan2(y, x)).
// Flanks are true involutes of the base circle; below the base circle a flank
// runs radially down to the root circle.
std::vector<Point> GearOutline(const GearShape& gear, Point centre, double rotation, int pointsPerFlank = 14);

}  // namespace gearspan::resources
