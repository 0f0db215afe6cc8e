#include "gear_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gearspan::resources {
namespace {

double Involute(double angle) { return std::tan(angle) - angle; }

// Half the angular thickness of a tooth at radius r (r >= base radius).
double HalfToothAngle(double halfAtPitch, double pressureAngle, double baseRadius, double r)
{
    const double angleAtR = std::acos(std::min(1.0, baseRadius / r));
    return halfAtPitch + Involute(pressureAngle) - Involute(angleAtR);
}

Point Polar(Point centre, double r, double angle)
{
    return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

void AppendArc(std::vector<Point>& out, Point centre, double r, double from, double to, int steps)
{
    for (int i = 1; i < steps; ++i) {
        out.push_back(Polar(centre, r, from + (to - from) * i / steps));
    }
}

}  // namespace

GearCircles CirclesOf(const GearShape& gear)
{
    const double alpha = gear.pressureAngleDeg * std::numbers::pi / 180.0;
    const double pitch = gear.module * gear.teeth / 2.0;
    return {pitch, pitch * std::cos(alpha), pitch + gear.module * (1.0 + gear.profileShift),
            pitch - gear.module * (1.25 - gear.profileShift)};
}

std::vector<Point> GearOutline(const GearShape& gear, Point centre, double rotation, int pointsPerFlank)
{
    const double pi = std::numbers::pi;
    const double alpha = gear.pressureAngleDeg * pi / 180.0;
    const GearCircles c = CirclesOf(gear);
    // Tooth thickness at the pitch circle is m (pi/2 + 2 x tan alpha).
    const double halfAtPitch = (pi / 2.0 + 2.0 * gear.profileShift * std::tan(alpha)) / gear.teeth;
    const double flankStart = std::max(c.base, c.root);
    const double pitchAngle = 2.0 * pi / gear.teeth;
    auto half = [&](double r) { return HalfToothAngle(halfAtPitch, alpha, c.base, r); };

    std::vector<Point> out;
    for (int i = 0; i < gear.teeth; ++i) {
        const double mid = rotation + i * pitchAngle;
        const double halfAtFoot = half(flankStart);
        const double halfAtTip = half(c.tip);
        // Rising flank, from the root circle up to the tip circle.
        out.push_back(Polar(centre, c.root, mid - halfAtFoot));
        for (int k = 0; k <= pointsPerFlank; ++k) {
            const double r = flankStart + (c.tip - flankStart) * k / pointsPerFlank;
            out.push_back(Polar(centre, r, mid - half(r)));
        }
        AppendArc(out, centre, c.tip, mid - halfAtTip, mid + halfAtTip, 4);
        // Falling flank, back down to the root circle.
        for (int k = pointsPerFlank; k >= 0; --k) {
            const double r = flankStart + (c.tip - flankStart) * k / pointsPerFlank;
            out.push_back(Polar(centre, r, mid + half(r)));
        }
        out.push_back(Polar(centre, c.root, mid + halfAtFoot));
        // Root arc across the space to the next tooth.
        AppendArc(out, centre, c.root, mid + halfAtFoot, mid + pitchAngle - halfAtFoot, 5);
    }
    return out;
}

}  // namespace gearspan::resources
