// The inverses of the check dimensions: from a reading back to the normal
// tooth-thickness allowance E that gives it. And the chordal thickness read
// at a set height, the forward dimension of a chordal reading.
#pragma once

#include <gearspan/inspection.h>

#include "measurement_sections.h"

namespace gearspan {

// An allowance E, or why there is none.
struct TAllowance {
    InspectionStatus Status = InspectionStatus::Computed;
    Extended E;
};

// From the span W over k teeth, W_k being the span at E = 0.
TAllowance SpanAllowance(Extended W, Extended W_k, const TGearGeometry& g);

// From M_dK over two balls (OverBalls) or M_rK over one (Radial).
TAllowance BallAllowance(MeasurementKind kind, Extended M, Extended D_M, const TGearGeometry& g);

// The virtual spur gear of the normal section, in which the chordal
// thickness is read (the checks' chordal section, z_v = z / cos³ β). d_v
// and s_n0 are the checks' stored values; the rest is at working precision.
struct TVirtualGear {
    Extended d_v;     // reference diameter z_v·m_n
    Extended r_a;     // tip radius d_v/2 + (d_a − d)/2
    Extended r_b;     // base radius (d_v/2)·cos α_n
    Extended inv_an;  // involute of α_n
    Extended s_n0;    // arc tooth thickness on the reference circle at E = 0
};
TVirtualGear VirtualGearOf(const TChordalChecks& chordal, const TGearGeometry& g);

// From the chord S read with the height jaw at H below the tip circle.
TAllowance ChordAllowance(Extended S, Extended H, const TVirtualGear& v);

// The chord that the caliper reads with its height jaw at H when the tooth
// deviates by E, or why it reads none (Status ChordOutsideInvolute).
struct TChord {
    InspectionStatus Status = InspectionStatus::Computed;
    Extended S;
};
TChord ChordAtHeight(Extended E, Extended H, const TVirtualGear& v);

// Halvings of the interval in ChordAtHeight: from an interval no wider than
// the tooth to below one unit in the last place of the working precision.
inline constexpr int ChordBisectionSteps = 96;

}  // namespace gearspan
