// The independent evaluation on the worked gears whose results are known,
// so that a misreading of the formulas shared by it and the production code
// cannot pass the differential test unnoticed.
#include "bit_comparison.h"
#include "mpfr_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mpfr.h>

namespace gearspan::reference {
namespace {

bool SameBits(double a, double b) { return testing::SameBitPattern(a, b); }

// z, m_n, α_n, β, F_r, x_n, E_ss, E_si
TGearInputs Gear(std::int32_t z, double m_n, double alpha_n, double beta, double F_r, double x_n, double E_ss,
                 double E_si)
{
    // The braces fill TGearInputs by position, so the parameters must stay in the order of its
    // fields. All but z are doubles, and two swapped ones would still compile.
    return TGearInputs{z, m_n, alpha_n, beta, F_r, x_n, E_ss, E_si};
}

const TGearInputs Spur = Gear(30, 3, 20, 0, 0.05, 0, -0.1, -0.2);

// NaN can mark an unknown value where 0 could not, since some rows really expect 0. It never
// equals itself, so it has to be found with std::isnan.
constexpr double Unchecked = std::numeric_limits<double>::quiet_NaN();

struct WorkedGear {
    const char* name;
    TGearInputs inputs;
    std::int32_t k;
    double W;
    double E_ws, E_wi;                         // Unchecked where not known
    // Values rounded to four places. In the spur row the limits agree with the sums of the rounded
    // parts: 32.2579 - 0.1063 = 32.1516 and 32.2579 - 0.1756 = 32.0823.
    double W_r, E_ws_r, E_wi_r, W_max, W_min;  // Unchecked where not known
};

TEST(ReferenceTest, ReproducesTheWorkedGears)
{
    // Runout moves the two deviations towards each other: in the spur row -0.1 · cos 20° = -0.0940
    // becomes -0.1063, and -0.2 · cos 20° = -0.1879 becomes -0.1756. With α_n = 0 and no runout
    // they pass unchanged, so 0.00125 and -0.00135 themselves reach the rounding. Turning z = 30
    // into -30 gives k = -2, not -4: results are not mirrored.
    const WorkedGear gears[] = {
        {"spur", Spur, 4, 32.25787861635696, -0.10628198723831492, -0.17562579899745762, 32.2579, -0.1063, -0.1756,
         32.1516, 32.0823},
        {"helical", Gear(30, 3, 20, 15, 0.05, 0.3, -0.1, -0.2), 5, 41.860912234802015, -0.10628198723831492,
         -0.17562579899745762, 41.8609, -0.1063, -0.1756, 41.7546, 41.6853},
        {"negative shift", Gear(25, 2.5, 20, 12, 0.04, -0.2, -0.08, -0.16), 3, 19.041117609127696, -0.08502558979065193,
         -0.1405006391979661, 19.0411, -0.085, -0.1405, 18.9561, 18.9006},
        {"G just below 1.5", Gear(9, 1, 20, 0, 0, 0, 0, 0), 1, 1.602115572884244, 0, 0, 1.6021, 0, 0, 1.6021, 1.6021},
        {"z = 10", Gear(10, 1, 20, 0, 0, 0, 0, 0), 2, 4.56825254651529, Unchecked, Unchecked, Unchecked, Unchecked,
         Unchecked, Unchecked, Unchecked},
        {"no pressure angle, ties to even", Gear(30, 3, 0, 0, 0, 0, 0.00125, -0.00135), 1, 4.71238898038469, 0.00125,
         -0.00135, 4.7124, 0.0012, -0.0014, 4.7136, 4.711},
        {"negative z", Gear(-30, 3, 20, 0, 0.05, 0, -0.1, -0.2), -2, -23.401484314076313, -0.10628198723831492,
         -0.17562579899745762, Unchecked, Unchecked, Unchecked, Unchecked, Unchecked},
        {"k wraps", Gear(1000000000, 1, 20, 80, 0, 0, 0, 0), 42146169, 1036280465.99587, Unchecked, Unchecked,
         Unchecked, Unchecked, Unchecked, Unchecked, Unchecked},
        {"deviations round to zero", Gear(30, 3, 20, 0, 0, 0, 0.00004, -0.00004), 4, 32.25787861635696, Unchecked,
         Unchecked, 32.2579, 0, 0, 32.2579, 32.2579},
    };
    for (const WorkedGear& g : gears) {
        SCOPED_TRACE(g.name);
        const RequestEvaluation r = EvaluateRequest(g.inputs);
        // ASSERT leaves the whole test at the first gear that faults, as the comparisons below
        // need a completed evaluation.
        ASSERT_EQ(r.fault, Fault::None) << r.faultPoint;
        // 6 stands for a complete evaluation; the fault cases below stop at 0, 2, 3 or 4,
        // depending on how far the results got.
        EXPECT_EQ(r.delivered, 6);
        EXPECT_EQ(r.k, g.k);
        EXPECT_TRUE(SameBits(r.W, g.W)) << r.W;
        const std::pair<double, double> checked[] = {
            {r.E_ws, g.E_ws},     {r.E_wi, g.E_wi},   {r.W_r, g.W_r},     {r.E_ws_r, g.E_ws_r},
            {r.E_wi_r, g.E_wi_r}, {r.W_max, g.W_max}, {r.W_min, g.W_min},
        };
        for (std::size_t i = 0; i < std::size(checked); ++i) {
            if (!std::isnan(checked[i].second)) {
                EXPECT_TRUE(SameBits(checked[i].first, checked[i].second))
                    << "value " << i << ": " << checked[i].first << " instead of " << checked[i].second;
            }
        }
    }
}

TEST(ReferenceTest, FaultsWhereTheWorkedGearsFault)
{
    struct Case {
        const char* name;
        TGearInputs inputs;
        Fault fault;
        const char* point;
        int delivered;
    };
    // Changes a copy of Spur, so each case starts from the same valid gear and names only what
    // makes it fault. The parameter is auto because every lambda has its own type.
    const auto spurWith = [](auto change) {
        TGearInputs g = Spur;
        change(g);
        return g;
    };
    const Case cases[] = {
        {"z = 0", spurWith([](TGearInputs& g) { g.TeethCount = 0; }), Fault::InvalidOperation, "span step 9", 0},
        {"z = 0, x_n = 0.5", spurWith([](TGearInputs& g) {
             g.TeethCount = 0;
             g.ProfileShift = 0.5;
         }),
         Fault::DivisionByZero, "span step 11", 0},
        {"x_n = -1", spurWith([](TGearInputs& g) {
             g.TeethCount = 10;
             g.ProfileShift = -1;
         }),
         Fault::InvalidOperation, "span step 10", 0},
        {"x_n = -5", spurWith([](TGearInputs& g) {
             // Here z + 2 · x_n = 10 - 10 = 0 while z is not 0, which fits a division by zero at
             // step 9. The z = 0 case above has zero over zero there, an invalid operation under
             // IEEE 754.
             g.TeethCount = 10;
             g.ProfileShift = -5;
         }),
         Fault::DivisionByZero, "span step 9", 0},
        {"α_n = 90", spurWith([](TGearInputs& g) { g.NormalPressureAngle = 90; }), Fault::InvalidOperation,
         "span step 13", 0},
        {"β = 90", spurWith([](TGearInputs& g) { g.HelixAngle = 90; }), Fault::InvalidOperation, "span step 13", 0},
        {"α_n = 6e20", spurWith([](TGearInputs& g) { g.NormalPressureAngle = 6e20; }), Fault::InvalidOperation,
         "span step 2", 0},
        {"β = 6e20", spurWith([](TGearInputs& g) { g.HelixAngle = 6e20; }), Fault::DivisionByZero, "span step 4", 0},
        {"β = 6e20, α_n = 0", spurWith([](TGearInputs& g) {
             // 6e20° is about 1.05e19 radians, beyond 2^63 ≈ 9.22e18, from where cos and sin count
             // as 0. A nonzero tan α_n over cos β = 0 is a division by zero, as in the case above;
             // α_n = 0 turns it into 0 / 0, an invalid operation.
             g.HelixAngle = 6e20;
             g.NormalPressureAngle = 0;
         }),
         Fault::InvalidOperation, "span step 4", 0},
        {"W beyond a double", spurWith([](TGearInputs& g) {
             g.NormalModule = 1e300;
             g.ProfileShift = 1e10;
         }),
         Fault::Overflow, "span step 14", 0},
        {"m_n = 1e308, z = 100", spurWith([](TGearInputs& g) {
             g.NormalModule = 1e308;
             g.TeethCount = 100;
         }),
         Fault::Overflow, "span step 14", 0},
        {"W beyond 64 bits", spurWith([](TGearInputs& g) { g.NormalModule = 1e19; }), Fault::InvalidOperation,
         "rounding of W", 0},
        {"E_ss = 1e19", spurWith([](TGearInputs& g) { g.UpperThicknessDeviation = 1e19; }), Fault::InvalidOperation,
         "rounding of E_ws", 2},
        {"E_si = 1e19", spurWith([](TGearInputs& g) { g.LowerThicknessDeviation = 1e19; }), Fault::InvalidOperation,
         "rounding of E_wi", 3},
        {"W + E_ws beyond 64 bits", spurWith([](TGearInputs& g) {
             // Each part fits and only the sum does not: W is about 1.08e18 and E_ws about 9e18 ·
             // cos 20° = 8.46e18, together 9.53e18 against a limit of 2^63 ≈ 9.22e18. So the fault
             // comes only after both have been rounded.
             g.NormalModule = 1e17;
             g.UpperThicknessDeviation = 9e18;
         }),
         Fault::InvalidOperation, "largest W", 4},
    };
    for (const Case& c : cases) {
        const RequestEvaluation r = EvaluateRequest(c.inputs);
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_STREQ(r.faultPoint, c.point) << c.name;
        EXPECT_EQ(r.delivered, c.delivered) << c.name;
    }
}

TEST(ReferenceTest, RoundsToFourPlacesOnTheStoredDouble)
{
    // The binary value decides, not the decimal text: 1.00005 is stored slightly above the halfway
    // point and goes up to 1.0001, while 2.00005 is stored slightly below it and goes down to 2.
    const std::pair<double, double> cases[] = {
        {0.00125, 0.0012}, {0.00135, 0.0014}, {0.00025, 0.0002},   {0.00015, 0.0001},
        {1.00005, 1.0001}, {2.00005, 2},      {41.86085, 41.8608}, {-0.00125, -0.0012},
        {0.99995, 1},      {9.99995, 10},     {0.00004, 0},        {-0.00004, 0},
    };
    for (const auto& [value, rounded] : cases) {
        const RoundingEvaluation r = EvaluateRoundToFourPlaces(value);
        EXPECT_EQ(r.fault, Fault::None) << value;
        EXPECT_TRUE(SameBits(r.value, rounded)) << value << " gave " << r.value;
    }
    // Just past 2^63 ≈ 9.22e18. The limit applies to the value itself, not to the value times
    // 10^4, or -2^63 below would fault too.
    EXPECT_EQ(EvaluateRoundToFourPlaces(9.3e18).fault, Fault::InvalidOperation);
    EXPECT_EQ(EvaluateRoundToFourPlaces(-9.3e18).fault, Fault::InvalidOperation);
    // -2^63 itself still fits.
    EXPECT_EQ(EvaluateRoundToFourPlaces(-0x1p63).fault, Fault::None);
}

TEST(ReferenceTest, StoresInputsWithTheLimitsOfADouble)
{
    // Fields of 80-bit values: sign, biased exponent, significand.
    const auto store = [](bool negative, std::uint16_t exponent, std::uint64_t significand) {
        return EvaluateInputStore(negative, exponent, significand);
    };
    // The largest double, and the value halfway beyond it that rounds up.
    EXPECT_EQ(store(false, 16383 + 1023, 0xFFFFFFFFFFFFF800ULL), std::numeric_limits<double>::max());
    // A double keeps the top 53 of the 64 significand bits, so the low 11 are rounded off. Here
    // they are 0x400, exactly half of the last kept unit 0x800, and the tie goes to the even
    // neighbour 2^1024, which no double holds. With 0x3FF, one less, the next line stays at the
    // maximum.
    EXPECT_EQ(store(false, 16383 + 1023, 0xFFFFFFFFFFFFFC00ULL), std::nullopt);
    EXPECT_EQ(store(true, 16383 + 1023, 0xFFFFFFFFFFFFFBFFULL), -std::numeric_limits<double>::max());
    // Below the normal doubles: subnormal, ties to even, and zero.
    EXPECT_EQ(store(false, 16383 - 1074, 0x8000000000000000ULL), 0x1p-1074);
    EXPECT_EQ(store(false, 16383 - 1075, 0x8000000000000000ULL), 0.0);        // half of the smallest: to even
    EXPECT_EQ(store(false, 16383 - 1075, 0x8000000000000001ULL), 0x1p-1074);  // just above half
    EXPECT_EQ(store(false, 16383 - 1074, 0xC000000000000000ULL), 0x1p-1073);  // 1.5 × smallest: to even
    EXPECT_EQ(store(false, 0, 1), 0.0);                                       // the smallest 80-bit subnormal
}

TEST(ReferenceTest, LeavesMpfrsExponentRangeAsItFoundIt)
{
    // MPFR keeps its exponent range as state that outlasts a call, so a range left narrowed would
    // affect later MPFR work. The calls below take in a full evaluation, ends by a fault and an
    // input far beyond a double.
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    EvaluateRequest(Spur);
    EvaluateRequest(TGearInputs{});  // ends with a fault
    EvaluateRoundToFourPlaces(1e19);
    EvaluateInputStore(false, 32766, ~std::uint64_t{0});
    EXPECT_EQ(mpfr_get_emin(), emin);
    EXPECT_EQ(mpfr_get_emax(), emax);
}

}  // namespace
}  // namespace gearspan::reference
