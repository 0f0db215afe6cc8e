// Powers of ten for reading decimal texts: the 80-bit values nearest to the
// exact powers (not built by repeated multiplication, which would
// accumulate rounding). Generated with MPFR at 64-bit precision, round to
// nearest; a test recomputes every entry.
#include "powers_of_ten.h"

namespace gearspan {

namespace {
// One power of ten as raw fields, worth significand × 2^(biasedExponent − 16383 − 63). For 10^1,
// 0xA000000000000000 is 10 × 2^60 and the exponent gives 2^-60, so the product is 10.
struct Parts {
    std::uint16_t biasedExponent;
    std::uint64_t significand;
};

// clang-format off
constexpr Parts SmallParts[32] = {
    {16383, 0x8000000000000000ULL}, // 10^0
    {16386, 0xA000000000000000ULL}, // 10^1
    {16389, 0xC800000000000000ULL}, // 10^2
    {16392, 0xFA00000000000000ULL}, // 10^3
    {16396, 0x9C40000000000000ULL}, // 10^4
    {16399, 0xC350000000000000ULL}, // 10^5
    {16402, 0xF424000000000000ULL}, // 10^6
    {16406, 0x9896800000000000ULL}, // 10^7
    {16409, 0xBEBC200000000000ULL}, // 10^8
    {16412, 0xEE6B280000000000ULL}, // 10^9
    {16416, 0x9502F90000000000ULL}, // 10^10
    {16419, 0xBA43B74000000000ULL}, // 10^11
    {16422, 0xE8D4A51000000000ULL}, // 10^12
    {16426, 0x9184E72A00000000ULL}, // 10^13
    {16429, 0xB5E620F480000000ULL}, // 10^14
    {16432, 0xE35FA931A0000000ULL}, // 10^15
    {16436, 0x8E1BC9BF04000000ULL}, // 10^16
    {16439, 0xB1A2BC2EC5000000ULL}, // 10^17
    {16442, 0xDE0B6B3A76400000ULL}, // 10^18
    {16446, 0x8AC7230489E80000ULL}, // 10^19
    {16449, 0xAD78EBC5AC620000ULL}, // 10^20
    {16452, 0xD8D726B7177A8000ULL}, // 10^21
    {16456, 0x878678326EAC9000ULL}, // 10^22
    {16459, 0xA968163F0A57B400ULL}, // 10^23
    {16462, 0xD3C21BCECCEDA100ULL}, // 10^24
    {16466, 0x84595161401484A0ULL}, // 10^25
    {16469, 0xA56FA5B99019A5C8ULL}, // 10^26
    {16472, 0xCECB8F27F4200F3AULL}, // 10^27
    {16476, 0x813F3978F8940984ULL}, // 10^28
    {16479, 0xA18F07D736B90BE5ULL}, // 10^29
    {16482, 0xC9F2C9CD04674EDFULL}, // 10^30
    {16485, 0xFC6F7C4045812296ULL}, // 10^31
};

// Index q stands for 10^(32·q). ScaleByPowerOfTen skips this step when q is 0, so the zero in
// entry 0 is never a factor or divisor. The small table is applied even for remainder 0 and
// therefore needs a real 10^0. For n = 100 the steps are 10^4 and 10^96 (q = 3).
constexpr Parts MediumParts[16] = {
    {    0, 0x0000000000000000ULL}, // unused
    {16489, 0x9DC5ADA82B70B59EULL}, // 10^32
    {16595, 0xC2781F49FFCFA6D5ULL}, // 10^64
    {16701, 0xEFB3AB16C59B14A3ULL}, // 10^96
    {16808, 0x93BA47C980E98CE0ULL}, // 10^128
    {16914, 0xB616A12B7FE617AAULL}, // 10^160
    {17020, 0xE070F78D3927556BULL}, // 10^192
    {17127, 0x8A5296FFE33CC930ULL}, // 10^224
    {17233, 0xAA7EEBFB9DF9DE8EULL}, // 10^256
    {17339, 0xD226FC195C6A2F8CULL}, // 10^288
    {17446, 0x81842F29F2CCE376ULL}, // 10^320
    {17552, 0x9FA42700DB900AD2ULL}, // 10^352
    {17658, 0xC4C5E310AEF8AA17ULL}, // 10^384
    {17764, 0xF28A9C07E9B09C59ULL}, // 10^416
    {17871, 0x957A4AE1EBF7F3D4ULL}, // 10^448
    {17977, 0xB83ED8DC0795A262ULL}, // 10^480
};

// Index r stands for 10^(512·r), and r = 9 is the highest needed. ParseFloatText stops reading an
// exponent at 4999 or less, and ScaleByPowerOfTen returns early from −5120 down; −5119 splits into
// r = 9, q = 15 and remainder 31. Raising either limit needs more entries here, since the index is
// not checked.
constexpr Parts LargeParts[10] = {
    {    0, 0x0000000000000000ULL}, // unused
    {18083, 0xE319A0AEA60E91C7ULL}, // 10^512
    {19784, 0xC976758681750C17ULL}, // 10^1024
    {21485, 0xB2B8353B3993A7E4ULL}, // 10^1536
    {23186, 0x9E8B3B5DC53D5DE5ULL}, // 10^2048
    {24887, 0x8CA554C020A1F0A6ULL}, // 10^2560
    {26587, 0xF9895D25D88B5A8BULL}, // 10^3072
    {28288, 0xDD5DC8A2BF27F3F8ULL}, // 10^3584
    {29989, 0xC46052028A20979BULL}, // 10^4096
    {31690, 0xAE3511626ED559F0ULL}, // 10^4608
};
// clang-format on

template <std::size_t N>
std::array<Extended, N> Build(const Parts (&parts)[N])
{
    // Fields are copied bit for bit with no arithmetic, so the rounding mode at the time of the
    // first call cannot alter an entry.
    std::array<Extended, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = Extended::FromParts(false, parts[i].biasedExponent, parts[i].significand);
    return values;
}
}  // namespace

const std::array<Extended, 32>& PowersOfTenSmall()
{
    // Built once, on the first call, even when threads race for it; callers in static initialisers
    // also find it filled. The returned reference stays valid between calls.
    static const auto values = Build(SmallParts);
    return values;
}

const std::array<Extended, 16>& PowersOfTenMedium()
{
    static const auto values = Build(MediumParts);
    return values;
}

const std::array<Extended, 10>& PowersOfTenLarge()
{
    static const auto values = Build(LargeParts);
    return values;
}

}  // namespace gearspan
