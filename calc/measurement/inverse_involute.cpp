#include "inverse_involute.h"

#include "elementary/elementary_functions.h"

namespace gearspan {

Extended InvoluteInverseTangent(Extended v)
{
    // Start above the root: t − arctan t > t − π/2.
    Extended t = v + (Pi / 2);
    for (int step = 0; step < InvoluteInverseSteps; ++step) {
        // Distance of the involute at t from the target.
        const Extended f = (t - ArcTan(t)) - v;
        // Its derivative with respect to t, inverted: (1 + t²) / t².
        const Extended slopeInverse = (1 + (t * t)) / (t * t);
        t = t - (f * slopeInverse);
    }
    return t;
}

}  // namespace gearspan
