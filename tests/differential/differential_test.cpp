// The calculation against an independent MPFR evaluation of the same
// formulas, bit for bit, on many seeded random gears: every stored value,
// the number of teeth spanned, the display rounding, the largest and
// smallest W, and for every fault its class and the number of results
// delivered before it. The gears run one after another in one process, so a
// fault that left the floating-point unit in another mode would show in the
// gears after it.
#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/extended.h"
#include "arithmetic/float_text.h"
#include "gear_records.h"
#include "span_calculation.h"

#include <gearspan/gearspan.h>

#include "mpfr_reference.h"
#include "random_gears.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gearspan::differential {
namespace {

using reference::Fault;
using reference::RequestEvaluation;

// How many gears of each family one run draws, and the fixed seed.
constexpr std::pair<GearFamily, int> Draws[] = {
    {GearFamily::Realistic, 50000},   {GearFamily::NearTie, 10000},       {GearFamily::Extreme, 50000},
    {GearFamily::IntegerLimit, 8000}, {GearFamily::HugeDeviations, 2000},
};
constexpr std::uint64_t Seed = 0x5EED'6EA2'0000'0001ULL;
constexpr int MismatchesShown = 20;

Fault FaultOf(const std::exception_ptr& fault, const char*& faultPoint)
{
    try {
        std::rethrow_exception(fault);
    } catch (const EInvalidOp&) {
        return Fault::InvalidOperation;
    } catch (const EZeroDivide&) {
        return Fault::DivisionByZero;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    } catch (const Exception& e) {
        faultPoint = e.ClassName();  // no arithmetic fault class: shows as a mismatch
    }
    return Fault::None;
}

// The request as production computes it (ComputeRequest), with the unrounded
// values on the way taken from the production stages that it runs.
RequestEvaluation RunProduction(const TGearInputs& in)
{
    RequestEvaluation r;
    const TRequestResults results = ComputeRequest(in);
    r.delivered = static_cast<int>(results.DeliveredCount);
    if (results.Fault)
        r.fault = FaultOf(results.Fault, r.faultPoint);
    if (results.Has(ResultField::SpanLength))
        r.W_r = results.SpanLength;
    if (results.Has(ResultField::UpperDeviation))
        r.E_ws_r = results.UpperDeviation;
    if (results.Has(ResultField::LowerDeviation))
        r.E_wi_r = results.LowerDeviation;
    if (results.Has(ResultField::LargestSpan))
        r.W_max = results.LargestSpan;
    if (results.Has(ResultField::SmallestSpan))
        r.W_min = results.SmallestSpan;

    try {
        const TSpanResults span = CalculateSpan(in);
        r.k = span.SpanTeeth;
        r.W = span.SpanLength;
        r.cos_an = span.CosAlphaN;
        r.sin_an = span.SinAlphaN;
        if (r.delivered >= 2)
            r.E_ws = CalculateUpperDeviation(in, span);
        if (r.delivered >= 3)
            r.E_wi = CalculateLowerDeviation(in, span);
    } catch (const EMathError&) {
        // The fault that ended the request, already recorded above.
    }
    return r;
}

const char* ErrorClassOf(Fault fault)
{
    switch (fault) {
    case Fault::InvalidOperation:
        return "EInvalidOp";
    case Fault::DivisionByZero:
        return "EZeroDivide";
    case Fault::Overflow:
        return "EOverflow";
    case Fault::None:
        break;
    }
    return "";
}

std::string GearText(const TGearInputs& g)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "z=%d m_n=%a α_n=%a β=%a F_r=%a x_n=%a E_ss=%a E_si=%a (m_n=%.17g α_n=%.17g β=%.17g F_r=%.17g "
                  "x_n=%.17g E_ss=%.17g E_si=%.17g)",
                  g.TeethCount, g.NormalModule, g.NormalPressureAngle, g.HelixAngle, g.RadialRunout, g.ProfileShift,
                  g.UpperThicknessDeviation, g.LowerThicknessDeviation, g.NormalModule, g.NormalPressureAngle,
                  g.HelixAngle, g.RadialRunout, g.ProfileShift, g.UpperThicknessDeviation, g.LowerThicknessDeviation);
    return buffer;
}

// Every difference between the expected and the actual evaluation; empty
// when they agree bit for bit.
std::string Differences(const RequestEvaluation& expected, const RequestEvaluation& actual)
{
    std::string out;
    char buffer[200];
    if (expected.fault != actual.fault || expected.delivered != actual.delivered) {
        std::snprintf(buffer, sizeof buffer, " outcome: expected %s at %s after %d results, got %s%s after %d;",
                      reference::FaultName(expected.fault), expected.faultPoint, expected.delivered,
                      reference::FaultName(actual.fault), actual.faultPoint, actual.delivered);
        out += buffer;
    }
    if (expected.k != actual.k) {
        std::snprintf(buffer, sizeof buffer, " k: expected %d, got %d;", expected.k, actual.k);
        out += buffer;
    }
    const std::pair<const char*, double RequestEvaluation::*> doubles[] = {
        {"W", &RequestEvaluation::W},           {"cos_an", &RequestEvaluation::cos_an},
        {"sin_an", &RequestEvaluation::sin_an}, {"W_r", &RequestEvaluation::W_r},
        {"E_ws", &RequestEvaluation::E_ws},     {"E_ws_r", &RequestEvaluation::E_ws_r},
        {"E_wi", &RequestEvaluation::E_wi},     {"E_wi_r", &RequestEvaluation::E_wi_r},
        {"W_max", &RequestEvaluation::W_max},   {"W_min", &RequestEvaluation::W_min},
    };
    for (const auto& [name, field] : doubles) {
        const double e = expected.*field, a = actual.*field;
        if (std::bit_cast<std::uint64_t>(e) != std::bit_cast<std::uint64_t>(a)) {
            std::snprintf(buffer, sizeof buffer, " %s: expected %.17g (%a), got %.17g (%a);", name, e, e, a, a);
            out += buffer;
        }
    }
    return out;
}

// Every difference between the stored values of the span calculation.
std::string StepDifferences(const reference::SpanSteps& e, std::int32_t k, double W, const TSpanSteps& a)
{
    std::string out;
    char buffer[200];
    const std::pair<const char*, std::pair<double, double>> values[] = {
        {"cos_an", {e.cos_an, a.cos_an}},
        {"sin_an", {e.sin_an, a.sin_an}},
        {"tan_an", {e.tan_an, a.tan_an}},
        {"cos_b", {e.cos_b, a.cos_b}},
        {"tan_at", {e.tan_at, a.tan_at}},
        {"alpha_t", {e.alpha_t, a.alpha_t}},
        {"inv_at", {e.inv_at, a.inv_at}},
        {"cos_at", {e.cos_at, a.cos_at}},
        {"cos_bb", {e.cos_bb, a.cos_bb}},
        {"c", {e.c, a.cos_ax}},
        {"s", {e.s, a.sin_ax}},
        {"tan_ax", {e.tan_ax, a.tan_ax}},
        {"G", {e.G, a.span_teeth_unrounded}},
        {"W", {W, a.span_length}},
    };
    for (const auto& [name, pair] : values) {
        if (std::bit_cast<std::uint64_t>(pair.first) != std::bit_cast<std::uint64_t>(pair.second)) {
            std::snprintf(buffer, sizeof buffer, " step value %s: expected %.17g (%a), got %.17g (%a);", name,
                          pair.first, pair.first, pair.second, pair.second);
            out += buffer;
        }
    }
    if (k != a.span_teeth)
        out += " step value k: expected " + std::to_string(k) + ", got " + std::to_string(a.span_teeth) + ";";
    return out;
}

// Which way step 13 took k from G.
const char* SpanTeethPath(double G)
{
    if (G >= 0x1p31 || G <= -0x1p31)
        return "k wrapped beyond 32 bits";
    if (G < 0)
        return "negative G truncated";
    if (G - std::floor(G) == 0.5)
        return "G = n + 1/2 rounded up";
    return "G rounded to nearest";
}

std::string OutcomeName(Fault fault, int delivered)
{
    if (fault == Fault::None)
        return "all six results";
    return std::string(reference::FaultName(fault)) + " after " + std::to_string(delivered) + " results";
}

// Counts of outcomes, printed as a table and recorded as test properties.
class OutcomeTally {
public:
    void Add(const std::string& name) { ++counts_[name]; }
    int Count(const std::string& name) const
    {
        const auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }
    void Print(const char* title) const
    {
        std::printf("%s\n", title);
        for (const auto& [name, count] : counts_) {
            std::printf("  %8d  %s\n", count, name.c_str());
            ::testing::Test::RecordProperty(std::string(title) + ": " + name, count);
        }
    }

private:
    std::map<std::string, int> counts_;
};

// Each kind of fault at each point where the request can meet it, and the
// request that runs to the end.
const std::pair<Fault, int> RequiredOutcomes[] = {
    {Fault::None, 6},
    {Fault::InvalidOperation, 0},
    {Fault::DivisionByZero, 0},
    {Fault::Overflow, 0},
    {Fault::InvalidOperation, 2},
    {Fault::Overflow, 2},
    {Fault::InvalidOperation, 3},
    {Fault::Overflow, 3},
    {Fault::InvalidOperation, 4},
    {Fault::InvalidOperation, 5},
};

void ExpectEveryRequiredOutcome(const OutcomeTally& outcomes)
{
    for (const auto& [fault, delivered] : RequiredOutcomes)
        EXPECT_GT(outcomes.Count(OutcomeName(fault, delivered)), 0)
            << "never met: " << OutcomeName(fault, delivered) << "; the families no longer reach it";
}

TEST(DifferentialTest, CalculationAgreesWithIndependentEvaluationBitForBit)
{
    GearSampler sampler(Seed);
    OutcomeTally outcomes, faultPoints, families, spanPaths;
    int mismatches = 0, gears = 0;
    for (const auto& [family, count] : Draws) {
        for (int i = 0; i < count; ++i, ++gears) {
            const TGearInputs gear = sampler.Next(family);
            const RequestEvaluation expected = reference::EvaluateRequest(gear);
            const RequestEvaluation actual = RunProduction(gear);
            outcomes.Add(OutcomeName(expected.fault, expected.delivered));
            if (expected.fault != Fault::None)
                faultPoints.Add(std::string(reference::FaultName(expected.fault)) + " at " + expected.faultPoint);
            families.Add(std::string(FamilyName(family)) + ": " + OutcomeName(expected.fault, expected.delivered));
            std::string differences = Differences(expected, actual);
            if (expected.spanCompleted) {
                spanPaths.Add(SpanTeethPath(expected.steps.G));
                try {
                    differences += StepDifferences(expected.steps, expected.k, expected.W, CalculateSpanSteps(gear));
                } catch (const Exception& e) {
                    differences += std::string(" step values: ") + e.ClassName() + " raised;";
                }
            }
            if (!differences.empty() && ++mismatches <= MismatchesShown)
                ADD_FAILURE() << "gear " << gears << " (" << FamilyName(family) << ") " << GearText(gear) << ":"
                              << differences;
        }
    }
    std::printf("%d gears, %d mismatches\n", gears, mismatches);
    outcomes.Print("outcomes");
    faultPoints.Print("fault points");
    families.Print("outcomes by family");
    spanPaths.Print("k from G");
    EXPECT_EQ(mismatches, 0);
    for (const char* path : {"k wrapped beyond 32 bits", "negative G truncated", "G = n + 1/2 rounded up"})
        EXPECT_GT(spanPaths.Count(path), 0) << "never met: " << path;
    EXPECT_GE(gears, 100000);
    ExpectEveryRequiredOutcome(outcomes);
}

using InputTexts = std::array<std::string, 8>;

// The reference's request from the texts: each text is read by the
// production reader (not under test here) and stored by the reference; an
// overflow there ends the request before anything is computed.
RequestEvaluation EvaluateTexts(const InputTexts& texts)
{
    TGearInputs gear;
    gear.TeethCount = ParseIntegerText(texts[0]);
    double* const fields[] = {&gear.NormalModule,           &gear.NormalPressureAngle, &gear.HelixAngle,
                              &gear.RadialRunout,           &gear.ProfileShift,        &gear.UpperThicknessDeviation,
                              &gear.LowerThicknessDeviation};
    for (std::size_t f = 0; f < 7; ++f) {
        const Extended value = ParseFloatText(texts[f + 1]);
        const auto stored = reference::EvaluateInputStore(value.SignBit(), value.BiasedExponent(), value.Significand());
        if (!stored) {
            RequestEvaluation overflow;
            overflow.fault = Fault::Overflow;
            overflow.faultPoint = "store of an input";
            return overflow;
        }
        *fields[f] = *stored;
    }
    return reference::EvaluateRequest(gear);
}

// The texts a request delivers with the reference's numbers, up to its fault.
std::vector<std::string> ExpectedTexts(const RequestEvaluation& r)
{
    std::vector<std::string> texts = {
        FormatFloatText(Extended(r.W_r)),    FormatIntegerText(r.k),
        FormatFloatText(Extended(r.E_ws_r)), FormatFloatText(Extended(r.E_wi_r)),
        FormatFloatText(Extended(r.W_max)),  FormatFloatText(Extended(r.W_min)),
    };
    texts.resize(static_cast<std::size_t>(r.delivered));
    return texts;
}

struct DeliveredTexts {
    std::vector<std::string> texts;  // in the order delivered; a position out of order is marked
    std::string errorClass;          // empty when the request ended normally
};

DeliveredTexts RunRequest(const InputTexts& texts)
{
    DeliveredTexts out;
    const TInputTexts input = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]};
    try {
        CalculateFromTexts(input, NumberFormat{}, [&out](ResultField field, std::string_view text) {
            const auto index = static_cast<std::size_t>(field);
            if (index != out.texts.size())
                out.texts.push_back("<out of order: field " + std::to_string(index) + ">");
            out.texts.emplace_back(text);
        });
    } catch (const Exception& e) {
        out.errorClass = e.ClassName();
    }
    return out;
}

template <typename List>
std::string Quoted(const List& list)
{
    std::string out;
    for (const auto& text : list)
        out += " '" + std::string(text) + "'";
    return out;
}

// The same kinds of gears through the texts of the window: the request must
// deliver the production formatting of the reference's numbers, in order,
// and end with the reference's fault class.
TEST(DifferentialTest, RequestFromTextsDeliversTheIndependentResults)
{
    GearSampler sampler(Seed + 1);
    OutcomeTally outcomes;
    int mismatches = 0, requests = 0;
    for (const auto& [family, count] : Draws) {
        for (int i = 0; i < count / 4; ++i, ++requests) {
            const InputTexts texts = sampler.TextsOf(
                sampler.Next(family), family == GearFamily::Extreme ? GearSampler::TextRange::SometimesBeyondDouble
                                                                    : GearSampler::TextRange::WithinDouble);
            const RequestEvaluation expected = EvaluateTexts(texts);
            outcomes.Add(expected.faultPoint == std::string("store of an input")
                             ? "overflow at the store of an input"
                             : OutcomeName(expected.fault, expected.delivered));
            const std::vector<std::string> expectedTexts = ExpectedTexts(expected);
            const DeliveredTexts actual = RunRequest(texts);
            if ((actual.texts != expectedTexts || actual.errorClass != ErrorClassOf(expected.fault)) &&
                ++mismatches <= MismatchesShown) {
                ADD_FAILURE() << "texts" << Quoted(texts) << ": expected" << Quoted(expectedTexts) << " then '"
                              << ErrorClassOf(expected.fault) << "' (" << expected.faultPoint << "), got"
                              << Quoted(actual.texts) << " then '" << actual.errorClass << "'";
            }
        }
    }
    std::printf("%d requests, %d mismatches\n", requests, mismatches);
    outcomes.Print("request outcomes");
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(outcomes.Count("overflow at the store of an input"), 0);
    ExpectEveryRequiredOutcome(outcomes);
}

}  // namespace
}  // namespace gearspan::differential
