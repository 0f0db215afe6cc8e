// The software working precision against two oracles: the x87 unit itself
// (where `long double` is the 80-bit format; bit for bit, NaNs included) and
// MPFR at 64-bit precision with the extended exponent range and subnormals
// (everywhere). This executable holds only the emulation, never the x87
// implementation, so both can be compared in one process.
#include "arithmetic/extended.h"
#include "arithmetic/extended_mpfr.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if !defined(GEARSPAN_SOFT_EXTENDED)
#error "this test is built with the software working precision"
#endif

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// A 64-bit significand with this exponent limit identifies the 80-bit format. Where long double is
// anything else, the tests against the unit are not compiled and the MPFR and fixed cases carry
// the whole check.
#define GEARSPAN_TEST_HAVE_X87 1
#endif

namespace gearspan {
// Faults surface as the bare kind, so a test can tell them apart.
[[noreturn]] void RaiseArithmeticFault(FaultKind kind) { throw kind; }
}  // namespace gearspan

namespace gearspan {
namespace {

// An exponent field equal to Bias with only IntegerBit set is 1.0. Unlike a double, this format
// stores the leading one explicitly, so a normal number must have bit 63 set.
constexpr std::uint16_t Bias = 16383;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// Sign, exponent field and significand as stored, so 1.0 reads +3FFF:8000000000000000. Failure
// messages use this form because a decimal value would hide NaN payloads and odd encodings.
std::string Hex(Extended x)
{
    char text[48];
    std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, x.SignBit() ? '-' : '+', x.BiasedExponent(),
                  x.Significand());
    return text;
}

// Stricter than ==, which calls 0.0 and -0.0 equal and no NaN equal to itself. Here the zeros
// differ and a NaN matches only with the same sign and payload.
bool SameBits(Extended a, Extended b)
{
    return a.SignBit() == b.SignBit() && a.BiasedExponent() == b.BiasedExponent() && a.Significand() == b.Significand();
}

// Runs the operation and turns the thrown kind into a value; nullopt means that it finished.
// Exceptions of other types pass through and fail the test.
std::optional<FaultKind> FaultOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (FaultKind kind) {
        return kind;
    }
    return std::nullopt;
}

// Reports the first few mismatches of a randomised run, then stays quiet.
class Mismatches {
public:
    void Add(const std::string& what)
    {
        // Counting goes on after the tenth report, so Count() is the full number of mismatches and
        // the closing EXPECT_EQ of a run still shows how widespread a failure is.
        if (++count_ <= 10)
            ADD_FAILURE() << what;
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// Random operands aimed at the places where rounding goes wrong: ties
// (significands with long runs of trailing zeros), the subnormal range, the
// edges of the exponent range, operands close enough to cancel, and the
// special values.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    // Both ends are included. Each call advances the shared generator, so adding, removing or
    // reordering draws changes all operands that follow for the same seed.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::uint64_t Significand()
    {
        std::uint64_t s = random_();
        if (Uniform(0, 1) == 0) {
            // Clearing the low bits makes exact ties likely. With zeros = 10 and the last bit set
            // again, bit 10 is the only one among the 11 that a double drops, which is exactly
            // half of its last place.
            const int zeros = Uniform(0, 63);
            s = (s >> zeros) << zeros;
            if (Uniform(0, 3) == 0)
                s |= std::uint64_t{1} << zeros;  // a lone last bit: an exact half when shifted out
        }
        return s | IntegerBit;
    }

    Extended Finite(bool allowZero = true)
    {
        const bool negative = Uniform(0, 1) != 0;
        switch (Uniform(0, 9)) {
        case 0: {
            // Exponent field 0 with bit 63 clear is a subnormal. Shifts of 1 to 63 leave at least
            // one bit, because Significand() has its top bit set, so only 64 gives zero; without
            // allowZero the smallest subnormal replaces it.
            const int shift = Uniform(1, 64);  // 64: a zero significand
            const std::uint64_t s = shift == 64 ? 0 : Significand() >> shift;
            if (s == 0 && !allowZero)
                return Extended::FromParts(negative, 0, 1);
            return Extended::FromParts(negative, 0, s);
        }
        case 1:
            // Near the bottom of the normal range, where quotients and products drop into the
            // subnormals or to zero.
            return Extended::FromParts(negative, static_cast<std::uint16_t>(Uniform(1, 80)), Significand());
        case 2:
            // 32766 is the largest finite exponent field, so sums and products from here often
            // overflow.
            return Extended::FromParts(negative, static_cast<std::uint16_t>(Uniform(32686, 32766)), Significand());
        case 3:
        case 4:
        case 5:
            // Seventy either way exceeds the 64 bits of a significand, so two such operands can
            // also lie too far apart to overlap in a sum.
            return Extended::FromParts(negative, static_cast<std::uint16_t>(Uniform(Bias - 70, Bias + 70)),
                                       Significand());
        default:
            return Extended::FromParts(negative, static_cast<std::uint16_t>(Uniform(1, 32766)), Significand());
        }
    }

    Extended Special()
    {
        const bool negative = Uniform(0, 1) != 0;
        switch (Uniform(0, 3)) {
        case 0:
            return Extended::FromParts(negative, 0, 0);
        case 1:
            return Extended::FromParts(negative, 0x7FFF, IntegerBit);
        case 2:  // quiet NaN
            // Bit 62 marks the NaN as quiet. The payload is shifted by at least 2, which keeps it
            // below that bit.
            return Extended::FromParts(negative, 0x7FFF,
                                       IntegerBit | (std::uint64_t{1} << 62) | (Bits() >> Uniform(2, 63)));
        default:  // signalling NaN
            // Bit 62 stays clear for a signalling NaN. The forced last bit keeps the fraction from
            // being zero, which would encode an infinity.
            return Extended::FromParts(negative, 0x7FFF, IntegerBit | ((Bits() >> 2) | 1));
        }
    }

    Extended Any() { return Uniform(0, 15) == 0 ? Special() : Finite(); }

    // A second operand near the first, so that sums cancel and round at
    // every alignment.
    Extended Partner(Extended a)
    {
        // Half of the partners are unrelated to a, and a NaN or infinity has no neighbourhood to
        // aim at, so both cases fall back to Any().
        if (Uniform(0, 1) == 0 || !a.IsFinite())
            return Any();
        // The clamp keeps the partner a normal finite number: 0 would mean subnormal and 32767
        // infinity or NaN.
        const int e = std::clamp(static_cast<int>(a.BiasedExponent()) + Uniform(-70, 70), 1, 32766);
        const bool negative = Uniform(0, 1) != 0;
        // The exclusive-or disturbs only the low bits: a shift of 40 leaves the top 40 as they
        // were, so with opposite signs a sum loses at least 39 leading bits and must be normalised
        // again.
        if (Uniform(0, 7) == 0 && a.BiasedExponent() == e)  // nearly equal magnitudes
            return Extended::FromParts(negative, static_cast<std::uint16_t>(e),
                                       (a.Significand() ^ (Bits() >> Uniform(1, 63))) | IntegerBit);
        return Extended::FromParts(negative, static_cast<std::uint16_t>(e), Significand());
    }

private:
    std::mt19937_64 random_;
};

// Each randomised test adds its own small offset, so the tests draw different operands while a
// failure recurs on the next run of the same build.
constexpr std::uint64_t Seed = 20261215;

#if defined(GEARSPAN_TEST_HAVE_X87)

// ---- The x87 unit as oracle -------------------------------------------------

long double ToUnit(Extended x)
{
    // The format fills 10 bytes, significand first and then sign with exponent, while long double
    // is usually padded to 12 or 16. Zeroing the array gives the padding a defined value, and
    // copying bytes lets encodings that no arithmetic would produce reach the unit.
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.Significand();
    const std::uint16_t top = static_cast<std::uint16_t>((x.SignBit() ? 0x8000u : 0u) | x.BiasedExponent());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// The inverse of ToUnit: the top bit of the last two bytes is the sign and the other 15 are the
// exponent field. The padding is never read, since its content is not part of the value.
Extended FromUnit(long double v)
{
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return Extended::FromParts((top & 0x8000u) != 0, static_cast<std::uint16_t>(top & 0x7FFFu), significand);
}

std::uint64_t DoubleBits(double d) { return std::bit_cast<std::uint64_t>(d); }

// What the checked operations must raise for the unit's result `r`.
std::optional<FaultKind> ExpectedFault(long double r)
{
    // Only a NaN differs from itself. This judges the result and not the operands, so infinity + 1
    // is expected to fault as an overflow and a quiet NaN operand as an invalid operation.
    if (r != r)
        return FaultKind::InvalidOperation;
    if (r == std::numeric_limits<long double>::infinity() || r == -std::numeric_limits<long double>::infinity())
        return FaultKind::Overflow;
    return std::nullopt;
}

// One operation compared, masked and checked, with the unit's result.
void CompareOperation(Mismatches& m, const char* name, Extended a, Extended b, std::optional<Extended> masked,
                      long double unit, const std::function<Extended()>& checked,
                      std::optional<FaultKind> expectedFault)
{
    // The unit's result is the reference for both forms. An empty masked value skips the first
    // comparison, as subtraction does, and the checked result is looked at only when neither side
    // faults.
    const Extended want = FromUnit(unit);
    if (masked && !SameBits(*masked, want))
        m.Add(Hex(a) + " " + name + " " + Hex(b) + " = " + Hex(*masked) + ", unit " + Hex(want));
    Extended result;
    const std::optional<FaultKind> fault = FaultOf([&] { result = checked(); });
    if (fault != expectedFault)
        m.Add(Hex(a) + " " + name + " " + Hex(b) + ": checked fault differs");
    else if (!fault && !SameBits(result, want))
        m.Add(Hex(a) + " " + name + " " + Hex(b) + ": checked result differs");
}

void CompareBinary(Mismatches& m, Extended a, Extended b)
{
    const long double ua = ToUnit(a);
    const long double ub = ToUnit(b);
    long double r = ua + ub;
    CompareOperation(
        m, "+", a, b, Extended::MaskedAdd(a, b), r, [&] { return a + b; }, ExpectedFault(r));
    r = ua - ub;
    CompareOperation(
        m, "-", a, b, std::nullopt, r, [&] { return a - b; }, ExpectedFault(r));
    r = ua * ub;
    CompareOperation(
        m, "*", a, b, Extended::MaskedMultiply(a, b), r, [&] { return a * b; }, ExpectedFault(r));
    r = ua / ub;
    std::optional<FaultKind> divisionFault = ExpectedFault(r);
    // A zero divisor needs its own rule, because the unit answers 1 / 0 with an infinity, which
    // ExpectedFault would take for an overflow. 0 / 0 and NaN / 0 are invalid operations; infinity
    // / 0 counts as a division by zero.
    if (ub == 0.0L)
        divisionFault = ua == 0.0L || ua != ua ? FaultKind::InvalidOperation : FaultKind::DivisionByZero;
    CompareOperation(
        m, "/", a, b, Extended::MaskedDivide(a, b), r, [&] { return a / b; }, divisionFault);

    // All five results must agree at once. With a NaN on either side the unit gives false for each
    // of them.
    const bool orders[5] = {a == b, a<b, a <= b, a> b, a >= b};
    const bool unitOrders[5] = {ua == ub, ua<ub, ua <= ub, ua> ub, ua >= ub};
    if (std::memcmp(orders, unitOrders, sizeof orders) != 0)
        m.Add(Hex(a) + " compared with " + Hex(b) + " differs");
}

void CompareUnary(Mismatches& m, Extended x)
{
    const long double u = ToUnit(x);
    const long double root = __builtin_sqrtl(u);
    Extended checkedRoot;
    const std::optional<FaultKind> rootFault = FaultOf([&] { checkedRoot = Sqrt(x); });
    // -0 is not below zero, so it is expected to return its root, -0, without a fault.
    const std::optional<FaultKind> wantRootFault = u < 0.0L ? FaultKind::InvalidOperation : ExpectedFault(root);
    if (rootFault != wantRootFault || (!rootFault && !SameBits(checkedRoot, FromUnit(root))))
        m.Add("Sqrt " + Hex(x) + " = " + (rootFault ? std::string("fault") : Hex(checkedRoot)) + ", unit " +
              Hex(FromUnit(root)));

    // Rounding to a double, masked (ToDoubleExactly) and checked (Store).
    const double unitDouble = static_cast<double>(u);
    double soft = 0;
    const bool exact = x.ToDoubleExactly(soft);
    // The conversion counts as exact when widening the double gives the operand back. A NaN never
    // equals itself, so it is admitted separately and is expected to report exact.
    if (DoubleBits(soft) != DoubleBits(unitDouble) || exact != (static_cast<long double>(unitDouble) == u || u != u))
        m.Add("to double " + Hex(x) + " differs");
    // Only a finite operand that turns into an infinity is an overflow. Infinities and NaNs are
    // expected to pass through Store without a fault.
    const bool unitOverflows = (unitDouble == HUGE_VAL || unitDouble == -HUGE_VAL) && x.IsFinite();
    const std::optional<FaultKind> storeFault = FaultOf([&] { soft = Store(x); });
    if (storeFault != (unitOverflows ? std::optional(FaultKind::Overflow) : std::nullopt) ||
        (!storeFault && DoubleBits(soft) != DoubleBits(unitDouble)))
        m.Add("Store " + Hex(x) + " differs");

    // Truncation, with the unit's own conversion inside the range.
    const bool inRange = u > -9223372036854775809.0L && u < 9223372036854775808.0L;
    std::int64_t truncated = 0;
    const std::optional<FaultKind> truncFault = FaultOf([&] { truncated = Trunc(x); });
    // The unit's cast is evaluated only in range, since converting a value that does not fit is
    // undefined in C++.
    if (truncFault != (inRange ? std::nullopt : std::optional(FaultKind::InvalidOperation)) ||
        (inRange && truncated != static_cast<std::int64_t>(u)))
        m.Add("Trunc " + Hex(x) + " differs");

    if (!SameBits(-x, FromUnit(-u)) || x.IsNaN() != (u != u) || x.IsZero() != (u == 0.0L) ||
        x.IsInfinite() != (u == HUGE_VALL || u == -HUGE_VALL))
        m.Add("classification or negation of " + Hex(x) + " differs");
}

TEST(SoftExtendedAgainstUnit, RandomOperandPairsGiveTheUnitsBits)
{
    OperandSource source(Seed);
    Mismatches m;
    constexpr int Pairs = 1'500'000;
    for (int i = 0; i < Pairs; ++i) {
        const Extended a = source.Any();
        const Extended b = source.Partner(a);
        CompareBinary(m, a, b);
        CompareUnary(m, a);
    }
    EXPECT_EQ(m.Count(), 0) << "of " << Pairs << " pairs";
}

TEST(SoftExtendedAgainstUnit, StoreAroundTheDoubleLimitsGivesTheUnitsBits)
{
    // Exponents around the double's subnormal range, its smallest normal
    // and its largest value, with tie-prone significands.
    OperandSource source(Seed + 1);
    Mismatches m;
    const int centres[] = {Bias - 1022, Bias - 1074, Bias - 1075, Bias + 1023, Bias + 1024};
    for (int i = 0; i < 200'000; ++i) {
        // The five centres take turns, 40,000 operands each, and the offset of up to 3 lets every
        // one be approached from both sides.
        const int e = centres[i % 5] + source.Uniform(-3, 3);
        std::uint64_t s = source.Significand();
        // The mask fills the 53 bits that a normal double keeps and leaves the low 11 random. If
        // those are 0x400 or more, the carry runs through all the ones and raises the exponent, at
        // the top of the range into overflow.
        if (source.Uniform(0, 3) == 0)
            s |= 0xFFFFFFFFFFFFF800ULL;  // all ones up to the rounding bit: rounding carries
        CompareUnary(m, Extended::FromParts(source.Uniform(0, 1) != 0, static_cast<std::uint16_t>(e), s));
    }
    EXPECT_EQ(m.Count(), 0);
}

TEST(SoftExtendedAgainstUnit, TruncationBoundsGiveTheUnitsBits)
{
    Mismatches m;
    // From 0.25 up to 2^64, so that the passage from 0 to 1 and the limit at 2^63 are both
    // crossed. At Bias + 63 the negative IntegerBit is -2^63 and fits, whereas the next
    // significand, IntegerBit | 1, must fault.
    for (int e = Bias - 2; e <= Bias + 64; ++e) {
        for (const std::uint64_t s :
             {IntegerBit, IntegerBit | 1, ~std::uint64_t{0}, std::uint64_t{0xC000000000000000}}) {
            CompareUnary(m, Extended::FromParts(false, static_cast<std::uint16_t>(e), s));
            CompareUnary(m, Extended::FromParts(true, static_cast<std::uint16_t>(e), s));
        }
    }
    EXPECT_EQ(m.Count(), 0);
}

TEST(SoftExtendedAgainstUnit, RefusedEncodingsAndNaNsGiveTheUnitsBits)
{
    // Unnormals, pseudo-infinities, pseudo-NaNs and pseudo-denormals against
    // each kind of operand.
    OperandSource source(Seed + 2);
    // In these the integer bit contradicts the exponent field. The unit refuses the first four as
    // invalid operands but computes with pseudo-denormals, reading exponent field 0 as if it were
    // 1.
    const Extended odd[] = {
        Extended::FromParts(false, Bias, 0x4000000000000000ULL),   // unnormal
        Extended::FromParts(true, Bias + 5, 0),                    // pseudo-zero
        Extended::FromParts(false, 0x7FFF, 0),                     // pseudo-infinity
        Extended::FromParts(true, 0x7FFF, 0x4000000000000001ULL),  // pseudo-NaN
        Extended::FromParts(false, 0, IntegerBit | 5),             // pseudo-denormal
        Extended::FromParts(true, 0, IntegerBit),                  // pseudo-denormal
    };
    Mismatches m;
    for (const Extended x : odd) {
        CompareUnary(m, x);
        for (int i = 0; i < 2000; ++i) {
            const Extended y = source.Any();
            // Both orders, because subtraction, division and the orderings are not symmetric and
            // the odd encoding has to be recognised on either side.
            CompareBinary(m, x, y);
            CompareBinary(m, y, x);
        }
    }
    for (int i = 0; i < 40'000; ++i) {
        const Extended a = source.Special();
        // About half of the pairs join two special values, which Any() alone would yield for only
        // one pair in 256.
        const Extended b = source.Uniform(0, 1) ? source.Special() : source.Any();
        CompareBinary(m, a, b);
        CompareBinary(m, b, a);
        CompareUnary(m, a);
    }
    EXPECT_EQ(m.Count(), 0);
}

TEST(SoftExtendedAgainstUnit, ConversionsFromIntegersAndDoublesAreExact)
{
    OperandSource source(Seed + 3);
    Mismatches m;
    for (int i = 0; i < 300'000; ++i) {
        // The varying shift spreads the integers over all lengths from 64 bits down to one or
        // none, where plain random bits would nearly always be huge.
        const std::uint64_t bits = source.Bits() >> source.Uniform(0, 63);
        // Negating as unsigned wraps by definition, so no bit pattern overflows a signed type on
        // the way.
        const auto signedValue = static_cast<std::int64_t>(source.Uniform(0, 1) ? bits : ~bits + 1);
        if (!SameBits(Extended(bits), FromUnit(static_cast<long double>(bits))) ||
            !SameBits(Extended(signedValue), FromUnit(static_cast<long double>(signedValue))))
            m.Add("integer " + std::to_string(signedValue));
        // Any double bit pattern: subnormals, infinities, quiet and signalling NaNs.
        std::uint64_t doubleBits = source.Bits();
        // The first mask clears the exponent field, giving subnormals and zeros; the other sets
        // all of it, giving infinities and NaNs. Unforced random patterns would hit either about
        // once in 2000 draws.
        if (source.Uniform(0, 3) == 0)
            doubleBits &= 0x800FFFFFFFFFFFFFULL;
        else if (source.Uniform(0, 3) == 0)
            doubleBits |= 0x7FF0000000000000ULL;
        const double d = std::bit_cast<double>(doubleBits);
        if (!SameBits(Extended(d), FromUnit(static_cast<long double>(d))))
            m.Add("double " + std::to_string(doubleBits));
    }
    EXPECT_EQ(m.Count(), 0);
    // Its magnitude, 2^63, does not fit a positive int64, so a conversion that negates first would
    // go wrong here, and the random loop practically never draws it.
    EXPECT_TRUE(SameBits(Extended(std::numeric_limits<std::int64_t>::min()),
                         FromUnit(static_cast<long double>(std::numeric_limits<std::int64_t>::min()))));
}

#endif  // GEARSPAN_TEST_HAVE_X87

// ---- MPFR as oracle (on every processor) ------------------------------------

// MPFR numbers of 64-bit precision in the extended exponent range, with the
// unit's gradual underflow.
class ExtendedRange {
public:
    // The exponent limits are MPFR's own global state, not part of a number, so they are saved
    // here and put back by the destructor. The object must live as long as the calculations that
    // rely on the narrow range.
    ExtendedRange() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax())
    {
        // 0.1b × 2^-16444 is the smallest subnormal; 2^16384 overflows.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }

private:
    mpfr_exp_t savedMin_, savedMax_;
};

// The ternary value tells which way the first rounding went. mpfr_subnormalize needs it to shorten
// a tiny result without rounding twice, and mpfr_check_range must come first to bring the exponent
// within the limits.
void RoundIntoRange(mpfr_ptr r, int ternary)
{
    ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
}

bool SameAsMpfr(Extended x, mpfr_srcptr want)
{
    // MPFR has a single NaN without a payload, so any NaN is accepted here; payloads are compared
    // only with the unit.
    if (mpfr_nan_p(want))
        return x.IsNaN();
    mpfr_t got;
    mpfr_init2(got, 64);
    ExtendedToMpfr(x, got);
    // mpfr_equal_p treats both zeros as equal, so the sign is checked separately. At 64 bits the
    // conversion into got loses nothing.
    const bool same = mpfr_equal_p(got, want) && mpfr_signbit(got) == mpfr_signbit(want);
    mpfr_clear(got);
    return same;
}

TEST(SoftExtendedAgainstMpfr, RandomOperandPairsAreCorrectlyRounded)
{
    const ExtendedRange range;
    OperandSource source(Seed + 4);
    Mismatches m;
    mpfr_t a, b, r;
    // The argument list has no count, so a null mpfr_ptr must end it, here and in mpfr_clears.
    mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
    constexpr int Pairs = 150'000;
    for (int i = 0; i < Pairs; ++i) {
        const Extended x = source.Finite();
        const Extended y = source.Partner(x);
        // Infinities and NaNs are left to other tests, so somewhat fewer than Pairs pairs are
        // compared.
        if (!y.IsFinite())
            continue;
        ExtendedToMpfr(x, a);
        ExtendedToMpfr(y, b);
        // The argument is evaluated before the call, so r already holds the sum when it is brought
        // into range.
        RoundIntoRange(r, mpfr_add(r, a, b, MPFR_RNDN));
        if (!SameAsMpfr(Extended::MaskedAdd(x, y), r))
            m.Add(Hex(x) + " + " + Hex(y));
        RoundIntoRange(r, mpfr_mul(r, a, b, MPFR_RNDN));
        if (!SameAsMpfr(Extended::MaskedMultiply(x, y), r))
            m.Add(Hex(x) + " * " + Hex(y));
        if (!y.IsZero()) {
            RoundIntoRange(r, mpfr_div(r, a, b, MPFR_RNDN));
            if (!SameAsMpfr(Extended::MaskedDivide(x, y), r))
                m.Add(Hex(x) + " / " + Hex(y));
        }
        // Sqrt is a checked operation and would throw on a negative operand, ending the test. The
        // sign test also leaves out -0, which has a fixed case below.
        if (!x.SignBit()) {
            RoundIntoRange(r, mpfr_sqrt(r, a, MPFR_RNDN));
            if (!SameAsMpfr(Sqrt(x), r))
                m.Add("Sqrt " + Hex(x));
        }
        // Rounding to a double: MPFR's own correctly rounded conversion.
        double stored = 0;
        x.ToDoubleExactly(stored);
        if (std::bit_cast<std::uint64_t>(stored) != std::bit_cast<std::uint64_t>(mpfr_get_d(a, MPFR_RNDN)))
            m.Add("to double " + Hex(x));
    }
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
    EXPECT_EQ(m.Count(), 0) << "of " << Pairs << " pairs";
}

// ---- Fixed cases that any processor must reproduce --------------------------

TEST(SoftExtended, StoreRoundsAtTheDoubleLimits)
{
    const double largest = std::numeric_limits<double>::max();
    const double smallest = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        Extended value;
        std::optional<double> stored;  // nullopt: overflow fault
    };
    // A normal double drops the low 11 bits, and half of its last place is 0x400. The significand
    // ending in BFF drops 0x3FF and stays at the largest double; the one ending in C00 is a tie
    // whose last kept bit is odd, so it rounds up to 2^1024 and overflows.
    const Case cases[] = {
        {"largest double", Extended(largest), largest},
        {"just below the halfway point above it", Extended::FromParts(false, Bias + 1023, 0xFFFFFFFFFFFFFBFFULL),
         largest},
        {"halfway above the largest double", Extended::FromParts(false, Bias + 1023, 0xFFFFFFFFFFFFFC00ULL),
         std::nullopt},
        {"far beyond", Extended::FromParts(true, Bias + 2000, IntegerBit), std::nullopt},
        {"half the smallest subnormal (tie to zero)", Extended::FromParts(false, Bias - 1075, IntegerBit), 0.0},
        {"just above that half", Extended::FromParts(false, Bias - 1075, IntegerBit | 1), smallest},
        {"1.5 smallest subnormals (tie to two)", Extended::FromParts(false, Bias - 1074, 0xC000000000000000ULL),
         2 * smallest},
        {"below the smallest normal, rounding up to it", Extended::FromParts(false, Bias - 1023, ~std::uint64_t{0}),
         std::numeric_limits<double>::min()},
        {"an extended subnormal", Extended::FromParts(true, 0, 1), -0.0},
    };
    for (const Case& c : cases) {
        // No case expects 1, so a value left unwritten cannot pass.
        double stored = 1;
        const std::optional<FaultKind> fault = FaultOf([&] { stored = Store(c.value); });
        if (!c.stored) {
            EXPECT_EQ(fault, FaultKind::Overflow) << c.what;
            // The masked conversion of the same value must give an infinity of the right sign
            // where Store faults.
            double masked = 0;
            c.value.ToDoubleExactly(masked);
            EXPECT_EQ(masked, c.value.SignBit() ? -HUGE_VAL : HUGE_VAL) << c.what;
        } else {
            EXPECT_FALSE(fault) << c.what;
            // Compared as bits, so that the extended subnormal has to give -0.0 and not 0.0.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(stored), std::bit_cast<std::uint64_t>(*c.stored)) << c.what;
        }
    }
}

TEST(SoftExtended, MaskedOperationsGiveInfinitiesAndNaNsWhereCheckedOnesFault)
{
    const Extended largest = Extended::FromParts(false, 0x7FFE, ~std::uint64_t{0});
    const Extended smallest = Extended::FromParts(false, 0, 1);
    const Extended zero = 0;
    const Extended one = 1;
    const Extended infinity = Extended::FromParts(false, 0x7FFF, IntegerBit);
    EXPECT_TRUE(Extended::MaskedAdd(largest, largest).IsInfinite());
    EXPECT_TRUE(Extended::MaskedMultiply(largest, -largest) == -infinity);
    EXPECT_TRUE(Extended::MaskedDivide(-one, zero) == -infinity);
    EXPECT_TRUE(Extended::MaskedDivide(zero, zero).IsNaN());
    EXPECT_TRUE(Extended::MaskedMultiply(infinity, zero).IsNaN());
    EXPECT_TRUE(Extended::MaskedAdd(infinity, -infinity).IsNaN());
    // Gradual underflow: no fault, exact subnormal results, then signed zero.
    EXPECT_TRUE(SameBits(smallest * Extended(0.5), Extended::FromParts(false, 0, 0)));
    // Three quarters of the last place round up to one whole, while the half above is a tie and
    // goes to the even zero.
    EXPECT_TRUE(SameBits(-smallest * Extended(0.75), Extended::FromParts(true, 0, 1)));
    // Exponent fields 0 and 1 share one scale, so dividing the smallest normal by 4 just moves its
    // bit two places down.
    EXPECT_TRUE(SameBits(Extended::FromParts(false, 1, IntegerBit) / Extended(4),
                         Extended::FromParts(false, 0, IntegerBit >> 2)));

    EXPECT_EQ(FaultOf([&] { (void)(largest + largest); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([&] { (void)(-one / zero); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([&] { (void)(zero / -zero); }), FaultKind::InvalidOperation);
    EXPECT_EQ(FaultOf([&] { (void)(infinity - infinity); }), FaultKind::InvalidOperation);
    EXPECT_EQ(FaultOf([&] { (void)Sqrt(-smallest); }), FaultKind::InvalidOperation);
    EXPECT_FALSE(FaultOf([&] { EXPECT_TRUE(SameBits(Sqrt(-zero), -zero)); }));
}

TEST(SoftExtended, ComparisonsFollowIeee)
{
    const Extended nan = Extended::FromParts(false, 0x7FFF, 0xC000000000000000ULL);
    const Extended one = 1;
    EXPECT_TRUE(Extended(0.0) == Extended(-0.0));
    EXPECT_FALSE(Extended(-0.0) < Extended(0.0));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < one || nan <= one || nan > one || nan >= one);
    // The negative subnormal closest to zero still has to order strictly between -1 and 0.
    EXPECT_TRUE(-one < Extended::FromParts(true, 0, 1) && Extended::FromParts(true, 0, 1) < Extended(0.0));
    EXPECT_EQ(Trunc(Extended(-2.99)), -2);
    // -2^63 is the one value with this exponent that fits the integer; its positive counterpart
    // faults.
    EXPECT_EQ(Trunc(Extended::FromParts(true, Bias + 63, IntegerBit)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FaultOf([&] { (void)Trunc(Extended::FromParts(false, Bias + 63, IntegerBit)); }),
              FaultKind::InvalidOperation);
    EXPECT_EQ(FaultOf([&] { (void)Trunc(nan); }), FaultKind::InvalidOperation);
}

TEST(SoftExtended, HostRoundingModeChangesNoResult)
{
    // Every result bit comes from integer arithmetic: the same operands give
    // the same bits whatever rounding the host's own floating point is in.
    const auto results = [](int mode) {
        std::fesetround(mode);
        OperandSource source(Seed + 5);
        std::vector<std::uint64_t> bits;
        for (int i = 0; i < 20'000; ++i) {
            const Extended a = source.Finite();
            const Extended b = source.Partner(a);
            double stored = 0;
            a.ToDoubleExactly(stored);
            // Partner may return a NaN, an infinity or zero, so the masked forms are used: a
            // checked one could throw and leave the changed rounding mode in force. A negative a
            // skips Sqrt for the same reason.
            for (const Extended r : {Extended::MaskedAdd(a, b), Extended::MaskedMultiply(a, b),
                                     Extended::MaskedDivide(a, b), a.SignBit() ? a : Sqrt(a)}) {
                bits.push_back(r.Significand());
                bits.push_back(r.BiasedExponent() | (r.SignBit() ? 0x8000u : 0u));
            }
            bits.push_back(std::bit_cast<std::uint64_t>(stored));
        }
        // Set back before returning, because the mode belongs to the thread and would carry over
        // into later tests.
        std::fesetround(FE_TONEAREST);
        return bits;
    };
    const std::vector<std::uint64_t> nearest = results(FE_TONEAREST);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
        EXPECT_TRUE(results(mode) == nearest) << "rounding mode " << mode;
}

TEST(SoftExtended, ControlWordIsTheLoadedOne)
{
    ResetWorkingPrecisionUnit(0x037F);
    // The value read back is compared with LoadedControlWord, not with the argument of the reset.
    EXPECT_EQ(ReadWorkingPrecisionControlWord(), LoadedControlWord);
}

}  // namespace
}  // namespace gearspan
