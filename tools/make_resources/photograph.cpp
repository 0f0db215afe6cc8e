/*
 * Paints a train of four meshing gears and returns it as packed RGB bytes. ArrangeGears places the
 * wheels, each from the one before, and GearSolid turns each into a path that serves both
 * CastShadows and PaintGear. Background, shadows, gears and construction lines go down in that
 * order, because each layer covers the last; Develop then reads the finished image. The image must
 * have 32-bit pixels, since CastShadows and Develop cast its rows to QRgb.
 */
#include "photograph.h"

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "gear_outline.h"

namespace gearspan::resources {
namespace {

constexpr double kPi = std::numbers::pi;
// Shared by all four gears, as involute wheels mesh properly only with equal module and pressure
// angle.
constexpr double kModule = 10.5;  // pixels
constexpr double kPressureAngleDeg = 20.0;

struct PlacedGear {
    GearShape shape;
    Point centre;
    double rotation;  // tooth 0 direction
    int lighteningHoles;
};

// Picture y grows downwards, so positive angles turn clockwise: 52 degrees points down and to the
// right.
Point Along(Point from, double distance, double angle)
{
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

// Rotation that makes `driven` mesh with `driver`, seen from the driver's
// centre in direction `towards`: a tooth of one faces a space of the other,
// and turning the driver by d turns the driven wheel by -d z1/z2.
double MeshingRotation(const PlacedGear& driver, int drivenTeeth, double towards)
{
    // How far the driver's tooth 0 is off the line of centres. At zero it points at the driven
    // wheel, whose own tooth 0 is set half a pitch off, 10 degrees for 18 teeth, so that a space
    // faces it. Turn a 30-tooth driver by 6 degrees, half its pitch, and the driven wheel turns
    // back by 6 x 30 / 18 = 10, which brings a tooth to the driver's space.
    const double driverTurn = driver.rotation - towards;
    return towards + kPi + kPi / drivenTeeth - driverTurn * driver.shape.teeth / drivenTeeth;
}

std::vector<PlacedGear> ArrangeGears()
{
    const GearShape wheel{30, kModule, kPressureAngleDeg, 0.0};
    const GearShape pinion{18, kModule, kPressureAngleDeg, 0.0};
    const GearShape idler{24, kModule, kPressureAngleDeg, 0.0};
    const GearShape follower{20, kModule, kPressureAngleDeg, 0.0};
    std::vector<PlacedGear> gears;
    // Turned a little off the symmetric position, so that the flanks touch
    // off the pitch point, as they would in a running pair.
    gears.push_back({wheel, {182.0, 212.0}, -0.37 * 2.0 * kPi / 30.0 - 0.3, 6});
    const double toPinion = -22.0 * kPi / 180.0;
    // The pitch circles touch when the centres are m (z1 + z2) / 2 apart, here 10.5 x 48 / 2 = 252
    // pixels. The tooth counts are repeated as literals in these sums and in the MeshingRotation
    // calls, so they must change together with the shapes above.
    const double wheelPinion = kModule * (30 + 18) / 2.0;
    gears.push_back(
        {pinion, Along(gears[0].centre, wheelPinion, toPinion), MeshingRotation(gears[0], 18, toPinion), 0});
    const double toIdler = 52.0 * kPi / 180.0;
    const double pinionIdler = kModule * (18 + 24) / 2.0;
    gears.push_back({idler, Along(gears[1].centre, pinionIdler, toIdler), MeshingRotation(gears[1], 24, toIdler), 5});
    const double toFollower = 118.0 * kPi / 180.0;
    const double idlerFollower = kModule * (24 + 20) / 2.0;
    gears.push_back(
        {follower, Along(gears[2].centre, idlerFollower, toFollower), MeshingRotation(gears[2], 20, toFollower), 4});
    return gears;
}

QPainterPath Circle(Point c, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(c.x, c.y), r, r);
    return path;
}

// The solid of one gear: toothed rim minus the bore with its keyway and the
// lightening holes in the web.
QPainterPath GearSolid(const PlacedGear& g)
{
    const GearCircles circles = CirclesOf(g.shape);
    QPolygonF polygon;
    for (const Point& p : GearOutline(g.shape, g.centre, g.rotation))
        polygon << QPointF(p.x, p.y);
    QPainterPath solid;
    solid.addPolygon(polygon);
    solid.closeSubpath();

    const double bore = 0.16 * circles.tip;
    QPainterPath hole = Circle(g.centre, bore);
    QPainterPath keyway;
    keyway.addRect(QRectF(-0.3 * bore, -bore - 0.35 * bore, 0.6 * bore, 0.7 * bore));
    QTransform turn;
    // The rotation acts on the points before the shift to the centre. The keyway is drawn pointing
    // up, so the added 90 degrees brings it to angle zero; half a tooth pitch then lines it up
    // with the space next to tooth 0.
    turn.translate(g.centre.x, g.centre.y);
    turn.rotate((g.rotation + kPi / g.shape.teeth) * 180.0 / kPi + 90.0);
    // United, not appended: where keyway and bore overlap, two subpaths would cancel under the
    // even-odd rule and leave metal standing.
    hole = hole.united(turn.map(keyway));
    // Centres the holes between the hub, 0.3 of the tip radius, and the inside of the rim, and
    // lets them take 62 percent of that width. For 30 teeth the web runs from 50.4 to 129.7, so
    // the ring is at 90.0 and the hole radius is 24.6. PaintGear computes the same two limits,
    // which must stay in step with these.
    const double holeRing = 0.5 * (0.3 * circles.tip + circles.root - 1.4 * kModule);
    const double holeRadius = 0.5 * (circles.root - 1.4 * kModule - 0.3 * circles.tip) * 0.62;
    for (int i = 0; i < g.lighteningHoles; ++i) {
        const double a = g.rotation + 2.0 * kPi * i / g.lighteningHoles;
        hole.addPath(Circle(Along(g.centre, holeRing, a), holeRadius));
    }
    return solid.subtracted(hole);
}

void PaintBackground(QImage& image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bench(0, 0, image.width(), image.height());
    bench.setColorAt(0.0, QColor(104, 116, 126));
    bench.setColorAt(0.55, QColor(58, 67, 76));
    bench.setColorAt(1.0, QColor(27, 32, 38));
    p.fillRect(image.rect(), bench);
    // Warm lamp light from the upper left.
    QRadialGradient lamp(QPointF(170, 110), 560);
    lamp.setColorAt(0.0, QColor(255, 236, 200, 110));
    lamp.setColorAt(0.6, QColor(255, 236, 200, 25));
    lamp.setColorAt(1.0, QColor(255, 236, 200, 0));
    p.fillRect(image.rect(), lamp);
    // Faint ruling of the drawing board.
    p.setPen(QPen(QColor(235, 240, 245, 16), 1.0));
    for (int x = 12; x < image.width(); x += 24)
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, image.height()));
    for (int y = 12; y < image.height(); y += 24)
        p.drawLine(QPointF(0, y + 0.5), QPointF(image.width(), y + 0.5));
}

// Separable box blur of an 8-bit coverage plane, run three times (close to a
// Gaussian), for a soft cast shadow.
void BlurPlane(std::vector<float>& plane, int width, int height, int radius)
{
    // A pass cannot work in place, because the running sum still subtracts samples whose blurred
    // values have already been written.
    std::vector<float> tmp(plane.size());
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        const int lines = horizontal ? height : width;
        const int length = horizontal ? width : height;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::size_t {
                i = std::clamp(i, 0, length - 1);
                return horizontal ? static_cast<std::size_t>(l) * width + i : static_cast<std::size_t>(i) * width + l;
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += in[at(i)];
            for (int i = 0; i < length; ++i) {
                out[at(i)] = sum / (2 * radius + 1);
                sum += in[at(i + radius + 1)] - in[at(i - radius)];
            }
        }
    };
    for (int n = 0; n < 3; ++n) {
        pass(plane, tmp, true);
        pass(tmp, plane, false);
    }
}

void CastShadows(QImage& image, const std::vector<QPainterPath>& solids)
{
    QImage mask(image.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        // The enclosing block ends the painter before the mask's pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(10, 13);  // light from the upper left
        for (const auto& s : solids)
            p.fillPath(s, Qt::white);
    }
    const int w = image.width(), h = image.height();
    std::vector<float> plane(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[static_cast<std::size_t>(y) * w + x] = row[x] / 255.0f;
    }
    BlurPlane(plane, w, h, 5);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float keep = 1.0f - 0.62f * plane[static_cast<std::size_t>(y) * w + x];
            const QRgb c = row[x];
            row[x] = qRgb(static_cast<int>(qRed(c) * keep), static_cast<int>(qGreen(c) * keep),
                          static_cast<int>(qBlue(c) * keep));
        }
    }
}

void PaintGear(QPainter& p, const PlacedGear& g, const QPainterPath& solid)
{
    const GearCircles circles = CirclesOf(g.shape);
    const QPointF c(g.centre.x, g.centre.y);
    // Turned steel: a conical sheen around the axis ...
    QConicalGradient sheen(c, -30.0);
    const QColor bright(226, 230, 234), mid(150, 158, 166), dark(98, 106, 115);
    // The first and last stops share a colour, since they meet at the same angle and would
    // otherwise show a seam.
    sheen.setColorAt(0.00, bright);
    sheen.setColorAt(0.12, mid);
    sheen.setColorAt(0.30, dark);
    sheen.setColorAt(0.45, mid);
    sheen.setColorAt(0.55, bright);
    sheen.setColorAt(0.68, mid);
    sheen.setColorAt(0.82, dark);
    sheen.setColorAt(1.00, bright);
    p.fillPath(solid, sheen);
    // ... under the light falling from the upper left.
    QLinearGradient light(c.x() - circles.tip, c.y() - circles.tip, c.x() + circles.tip, c.y() + circles.tip);
    light.setColorAt(0.0, QColor(255, 244, 225, 70));
    light.setColorAt(0.5, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(0, 10, 25, 90));
    p.fillPath(solid, light);

    // Recessed web between hub and rim.
    const double rimInner = circles.root - 1.4 * kModule;
    const double hub = 0.3 * circles.tip;
    // Cut with the solid so that the tint does not fill the lightening holes.
    QPainterPath web = Circle(g.centre, rimInner).subtracted(Circle(g.centre, hub)).intersected(solid);
    p.fillPath(web, QColor(20, 28, 38, 55));
    // Dark at the upper left and light at the lower right makes the web look sunk under this
    // light; boss reverses the two, so the hub looks raised.
    QLinearGradient bevel(c.x() - rimInner, c.y() - rimInner, c.x() + rimInner, c.y() + rimInner);
    bevel.setColorAt(0.0, QColor(20, 24, 30, 170));
    bevel.setColorAt(1.0, QColor(255, 250, 240, 150));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(bevel), 2.0));
    p.drawEllipse(c, rimInner, rimInner);
    QLinearGradient boss(c.x() - hub, c.y() - hub, c.x() + hub, c.y() + hub);
    boss.setColorAt(0.0, QColor(255, 250, 240, 170));
    boss.setColorAt(1.0, QColor(20, 24, 30, 170));
    p.setPen(QPen(QBrush(boss), 2.0));
    p.drawEllipse(c, hub, hub);

    // Edges: bright where they face the light, dark away from it.
    QLinearGradient edge(c.x() - circles.tip, c.y() - circles.tip, c.x() + circles.tip, c.y() + circles.tip);
    edge.setColorAt(0.0, QColor(250, 248, 240, 200));
    edge.setColorAt(0.5, QColor(60, 66, 74, 200));
    edge.setColorAt(1.0, QColor(15, 18, 22, 230));
    p.setPen(QPen(QBrush(edge), 1.4));
    p.drawPath(solid);
}

// Construction lines of the mesh: pitch circles (dash-dot), the line of
// action tangent to both base circles through the pitch point, centre marks.
void PaintConstruction(QPainter& p, const PlacedGear& a, const PlacedGear& b)
{
    const GearCircles ca = CirclesOf(a.shape), cb = CirclesOf(b.shape);
    const double towards = std::atan2(b.centre.y - a.centre.y, b.centre.x - a.centre.x);
    const double alpha = kPressureAngleDeg * kPi / 180.0;
    QPen pitchPen(QColor(255, 196, 84, 190), 1.1);
    pitchPen.setDashPattern({14, 4, 2, 4});
    p.setPen(pitchPen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(a.centre.x, a.centre.y), ca.pitch, ca.pitch);
    p.drawEllipse(QPointF(b.centre.x, b.centre.y), cb.pitch, cb.pitch);

    // The two points lie on the base circles, alpha off the line of centres and on opposite sides
    // of it. As base = pitch cos(alpha), the line joining them is square to both radii and passes
    // through the pitch point, provided the pitch circles touch. For centres 252 pixels apart it
    // is 252 sin(20 degrees), about 86 pixels, long.
    const Point tA = Along(a.centre, ca.base, towards - alpha);
    const Point tB = Along(b.centre, cb.base, towards + kPi - alpha);
    p.setPen(QPen(QColor(230, 60, 50, 210), 1.3));
    p.drawLine(QPointF(tA.x, tA.y), QPointF(tB.x, tB.y));
    p.setBrush(QColor(230, 60, 50, 230));
    for (const Point& t : {tA, tB})
        p.drawEllipse(QPointF(t.x, t.y), 2.6, 2.6);
    const Point pitchPoint = Along(a.centre, ca.pitch, towards);
    p.setBrush(QColor(255, 196, 84, 240));
    p.drawEllipse(QPointF(pitchPoint.x, pitchPoint.y), 3.0, 3.0);

    QPen centrePen(QColor(255, 196, 84, 200), 1.0);
    centrePen.setDashPattern({10, 3, 2, 3});
    p.setPen(centrePen);
    p.drawLine(QPointF(a.centre.x, a.centre.y), QPointF(b.centre.x, b.centre.y));
}

// Film grain and lens vignetting, so that the picture reads as a photograph.
RgbPicture Develop(const QImage& image)
{
    RgbPicture out;
    out.width = image.width();
    out.height = image.height();
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    // The state must not be zero, as the shifts and exclusive-ors would then yield zero for ever.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;  // fixed seed: the same picture every run
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    };
    const double cx = out.width / 2.0, cy = out.height / 2.0;
    const double corner2 = cx * cx + cy * cy;
    std::size_t i = 0;
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            // Runs from 0 at the centre to 1 in the corner, where the vignette takes a value of
            // 200 down to 136.
            const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / corner2;
            const double vignette = 1.0 - 0.32 * d2;
            // Three draws added up cluster around zero, within 16.5 either way. This part is
            // shared by the three channels and changes brightness; the smaller draw below differs
            // by channel and adds a trace of colour.
            const double grain = (next() + next() + next() - 1.5) * 11.0;
            const int rgb[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            for (int c = 0; c < 3; ++c) {
                const double v = rgb[c] * vignette + grain + (next() - 0.5) * 3.0;
                // Clamped before narrowing, as a value below 0 or above 255 would wrap round to
                // the other end of the range.
                out.rgb[i++] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0l, 255l));
            }
        }
    }
    return out;
}

}  // namespace

RgbPicture RenderPhotograph()
{
    QImage image(kPhotographWidth, kPhotographHeight, QImage::Format_RGB32);
    PaintBackground(image);
    const std::vector<PlacedGear> gears = ArrangeGears();
    std::vector<QPainterPath> solids;
    for (const auto& g : gears)
        solids.push_back(GearSolid(g));
    CastShadows(image, solids);
    {
        // Scoped so that the painter is finished before Develop reads the pixels. solids[i]
        // belongs to gears[i], so both lists must keep the same order.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < gears.size(); ++i)
            PaintGear(p, gears[i], solids[i]);
        PaintConstruction(p, gears[0], gears[1]);
    }
    return Develop(image);
}

}  // namespace gearspan::resources
