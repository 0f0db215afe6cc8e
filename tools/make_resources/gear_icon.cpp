/*
 * Draws one gear in three forms: an antialiased image of a chosen size, a 32 x 32 grid of palette
 * indices with a mask, and SVG text. The three share the outline from IconOutline and the bore and
 * hub radii, laid out in a square of 32 units. RenderIcon scales that square to the pixel size,
 * RenderIcon16Colour samples it at one unit a pixel, and IconSvg writes the coordinates out under
 * a matching viewBox. Nothing is kept between calls, so they may run in any order.
 */
#include "gear_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "gear_outline.h"

namespace gearspan::resources {
namespace {

// Drawing units: a 32 x 32 square, gear centred, tip circle radius 15.
constexpr double kUnits = 32.0;
constexpr Point kCentre{16.0, 16.0};
constexpr int kTeeth = 10;
// Shifted profile: broader tooth tips that survive 16-pixel renderings.
constexpr double kProfileShift = 0.3;
constexpr double kTipRadius = 15.0;
constexpr double kHubRadius = 6.6;
constexpr double kBoreRadius = 2.9;
// Tooth 0 points straight up, so that the gear stands symmetrically.
constexpr double kRotation = -std::numbers::pi / 2.0;

// The tip radius is fixed and the module follows from it: 30 / (10 + 2 + 0.6) is about 2.38. The
// root circle then lies near 9.64, clear of the hub at 6.6.
GearShape IconGear()
{
    // Tip radius = m (z + 2 + 2x) / 2.
    return {kTeeth, 2.0 * kTipRadius / (kTeeth + 2 + 2 * kProfileShift), 20.0, kProfileShift};
}

// With 8 steps a flank each tooth yields 27 points, 270 in all. The last does not repeat the
// first, so callers close the path themselves.
std::vector<Point> IconOutline() { return GearOutline(IconGear(), kCentre, kRotation, 8); }

QPainterPath Disc(double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(kCentre.x, kCentre.y), r, r);
    return p;
}

QPainterPath GearBody()
{
    QPolygonF polygon;
    for (const Point& p : IconOutline())
        polygon << QPointF(p.x, p.y);
    QPainterPath body;
    body.addPolygon(polygon);
    // Without this the outline stroked by RenderIcon would lack its last edge.
    body.closeSubpath();
    // The bore cut out by the even-odd rule (keeps it a true circle).
    body.addPath(Disc(kBoreRadius));
    body.setFillRule(Qt::OddEvenFill);
    return body;
}

// A closed circle about the centre as two SVG arcs.
std::string SvgCircle(double r)
{
    // An SVG arc whose ends coincide draws nothing, so the circle goes out and back as two halves:
    // for r = 2.9 it starts at x = 13.1, moves 5.8 right, then 5.8 left.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "M%.3f %.3f a%.3f %.3f 0 1 0 %.3f 0 a%.3f %.3f 0 1 0 %.3f 0 Z", kCentre.x - r,
                  kCentre.y, r, r, 2 * r, r, r, -2 * r);
    return buffer;
}

}  // namespace

QImage RenderIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);
    const QPainterPath body = GearBody();
    QLinearGradient steel(4, 3, 28, 29);
    steel.setColorAt(0.0, QColor(238, 241, 244));
    steel.setColorAt(0.45, QColor(176, 184, 192));
    steel.setColorAt(1.0, QColor(98, 107, 118));
    p.fillPath(body, steel);
    QRadialGradient hub(QPointF(14.5, 14.5), kHubRadius * 1.3);
    hub.setColorAt(0.0, QColor(96, 150, 238));
    hub.setColorAt(1.0, QColor(18, 52, 140));
    // The bore is left out here too, or the hub colour would fill the transparent hole already cut
    // in the body.
    QPainterPath hubRing = Disc(kHubRadius);
    hubRing.addPath(Disc(kBoreRadius));
    hubRing.setFillRule(Qt::OddEvenFill);
    p.fillPath(hubRing, hub);
    // Outline thin enough to keep the teeth apart at 16 pixels.
    const double line = size <= 24 ? 0.8 * kUnits / size : 0.7;
    p.setPen(QPen(QColor(32, 36, 42), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.drawEllipse(QPointF(kCentre.x, kCentre.y), kHubRadius, kHubRadius);
    p.end();
    return image;
}

IndexedIcon RenderIcon16Colour()
{
    const QPainterPath body = GearBody();
    IndexedIcon icon;
    // Equals kUnits, so pixel and drawing coordinates agree without scaling. It must also equal
    // icon.size, because WriteIco16 throws when the buffers do not fit that size.
    const int n = 32;
    icon.index.assign(n * n, kBlack);
    icon.transparent.assign(n * n, true);
    // A pixel belongs to the gear when most of it is covered (4 x 4 samples).
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    inside += body.contains(QPointF(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0));
                }
            }
            // Half covered is enough: 8 of 16 samples make the pixel opaque, 7 leave it
            // transparent. The whole mask has to be finished before colouring starts, since the
            // edge test looks at neighbours to the right and below.
            icon.transparent[y * n + x] = inside < 8;
        }
    }
    auto opaque = [&](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n && !icon.transparent[y * n + x]; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!opaque(x, y))
                continue;
            const double dx = x + 0.5 - kCentre.x, dy = y + 0.5 - kCentre.y;
            const double d = std::hypot(dx, dy);
            // +1 facing the light in the upper left, -1 facing away.
            const double facing = d > 0 ? -(dx + dy) / (std::numbers::sqrt2 * d) : 0.0;
            const bool edge = !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
            std::uint8_t colour;
            // The bands run outwards and the first match wins, with limits at 4.1, 6.0 and 7.1
            // units. Testing them before edge keeps pixels beside the bore in the hub's colours
            // instead of the black or grey of the tooth outline.
            if (d <= kBoreRadius + 1.2) {
                colour = kNavy;  // rim of the bore
            } else if (d <= kHubRadius - 0.6) {
                colour = facing > 0.35 ? kAqua : (facing < -0.55 ? kNavy : kBlue);
            } else if (d <= kHubRadius + 0.5) {
                colour = kNavy;
            } else if (edge) {
                colour = facing > 0.3 ? kGray : kBlack;
            } else if (d > 10.0) {
                colour = facing > 0.3 ? kWhite : (facing < -0.3 ? kGray : kSilver);
            } else {
                colour = facing < -0.5 ? kGray : kSilver;
            }
            icon.index[y * n + x] = colour;
        }
    }
    return icon;
}

std::string IconSvg()
{
    std::string path;
    char buffer[64];
    bool first = true;
    for (const Point& p : IconOutline()) {
        std::snprintf(buffer, sizeof buffer, "%s%.3f %.3f", first ? "M" : " L", p.x, p.y);
        path += buffer;
        first = false;
    }
    // The bore as a second subpath, cut out by the even-odd rule.
    path += " Z ";
    path += SvgCircle(kBoreRadius);
    std::string hub = SvgCircle(kHubRadius);
    hub += ' ';
    hub += SvgCircle(kBoreRadius);
    // Gradients, colours and pen width repeat those of RenderIcon as text, so a change there has
    // to be made here as well. The hub gradient's radius 8.58 is 6.6 x 1.3.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"steel\" gradientUnits=\"userSpaceOnUse\" x1=\"4\" y1=\"3\" x2=\"28\" y2=\"29\">\n"
        "      <stop offset=\"0\" stop-color=\"#eef1f4\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#b0b8c0\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#626b76\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"hub\" gradientUnits=\"userSpaceOnUse\" cx=\"14.5\" cy=\"14.5\" r=\"8.58\">\n"
        "      <stop offset=\"0\" stop-color=\"#6096ee\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#12348c\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n";
    svg += "  <path fill=\"url(#steel)\" fill-rule=\"evenodd\" stroke=\"#20242a\" stroke-width=\"0.7\" "
           "stroke-linejoin=\"round\" d=\"";
    svg += path;
    svg += "\"/>\n  <path fill=\"url(#hub)\" fill-rule=\"evenodd\" stroke=\"#20242a\" stroke-width=\"0.7\" d=\"";
    svg += hub;
    svg += "\"/>\n</svg>\n";
    return svg;
}

}  // namespace gearspan::resources
