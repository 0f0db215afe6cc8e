// Unsigned 128-bit integer arithmetic for the fast elementary functions.
//
// Integers are exact: the results depend neither on `long double`, nor on
// fused multiply-add, nor on the host's rounding mode, so every processor
// (x87, aarch64, WebAssembly) computes the same bits. 128 bits hold the
// 64-bit significand with 64 guard bits, enough for every rounding test to
// succeed except on the rarest arguments.
//
// Fixed point "Q1.127": a number v in [0, 2) held as the integer v·2^127,
// so 1 is 2^127.
#pragma once

#include <bit>
#include <cstdint>

namespace gearspan::fixed {

__extension__ typedef unsigned __int128 U128;

constexpr U128 One = U128{1} << 127;  // 1 in Q1.127

constexpr U128 Make(std::uint64_t high, std::uint64_t low) { return (U128{high} << 64) | low; }
constexpr std::uint64_t High(U128 a) { return static_cast<std::uint64_t>(a >> 64); }
constexpr std::uint64_t Low(U128 a) { return static_cast<std::uint64_t>(a); }

// The exact product of two 64-bit integers. Where the processor has no
// 64×64→128 multiplication (WebAssembly, 32-bit targets), the compiler calls a
// general 128-bit routine; four 32-bit products are much cheaper there.
constexpr U128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__) && (defined(__x86_64__) || defined(__aarch64__))
    return U128{a} * b;
#else
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);  // below 3·2^32
    return (U128{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32)} << 64) | ((middle << 32) | (p00 & 0xFFFFFFFFu));
#endif
}

// A 256-bit integer as two halves.
struct U256 {
    U128 high, low;
};

// The exact product of two 128-bit integers.
constexpr U256 MultiplyFull(U128 a, U128 b)
{
    const U128 p00 = MultiplyWide(Low(a), Low(b));
    const U128 p01 = MultiplyWide(Low(a), High(b));
    const U128 p10 = MultiplyWide(High(a), Low(b));
    const U128 p11 = MultiplyWide(High(a), High(b));
    const U128 middle = (p00 >> 64) + Low(p01) + Low(p10);  // below 3·2^64
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | Low(p00)};
}

// ⌊a·b / 2^128⌋.
constexpr U128 MultiplyHigh(U128 a, U128 b) { return MultiplyFull(a, b).high; }

// Q1.127 product, truncated: ⌊a·b / 2^127⌋; needs a·b < 2^255.
constexpr U128 MultiplyQ(U128 a, U128 b)
{
    const U256 p = MultiplyFull(a, b);
    return (p.high << 1) | (p.low >> 127);
}

constexpr int CountLeadingZeros(U128 a)
{
    return High(a) != 0 ? std::countl_zero(High(a)) : 64 + std::countl_zero(Low(a));
}

}  // namespace gearspan::fixed
