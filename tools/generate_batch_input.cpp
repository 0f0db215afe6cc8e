// Writes seeded batch input for `gearspan-cli --batch`: lines of eight
// tab-separated input texts (z, m_n, α_n, β, F_r, x_n, E_ss, E_si). The mix
// covers realistic gears, gears whose k hinges on the last bits, extreme and
// tiny magnitudes, the documented fault cases and texts that are not numbers,
// so that two builds of the program can be compared on the same input.
//   generate_batch_input [lines [seed]] > input.tsv
// Deterministic for a given line count and seed, on every processor.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds one line per call to Line. Every random choice goes through Below into one shared engine,
// so adding, dropping or moving a single draw changes the rest of that line and all lines after
// it. The static helpers Fixed, Join, Split and WithField only handle text and draw nothing.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    std::string Line()
    {
        // Four lines in ten are plain realistic gears; the other six kinds get one in ten each.
        // Cases 5, 6 and 8 start from a realistic line and replace one random field, so the odd
        // text is the only unusual value in that line.
        switch (Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Realistic();
        case 4:
            return HalfwayTeeth();
        case 5:
            return WithField(Realistic(), Below(8), Extreme());
        case 6:
            return WithField(Realistic(), Below(8), LongDecimal());
        case 7:
            return FaultCase();
        case 8:
            return WithField(Realistic(), Below(8), BadText());
        default:
            return Wild();
        }
    }

private:
    // Takes one engine output per call; n must not be zero. The plain remainder is used because
    // the standard fixes the output of mt19937_64 but not the algorithm of its distributions. The
    // bias is negligible for the small n used here.
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    // Both ends are included: Between(0, 2) computes Below(3). It needs low <= high and a span
    // that fits in 64 bits, since high - low is computed as a signed value.
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }
    // N is deduced from the array, so adding an entry to a table changes what the same draw
    // selects. The result refers into the array, which therefore has to outlive it; the tables
    // here are static.
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(N)];
    }

    // A fixed-point decimal text: value / 10^places.
    static std::string Fixed(std::int64_t value, int places)
    {
        // The sign is set aside so that padding and point placement see digits only.
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (places > 0) {
            // Pads until one digit is left before the point: value 5 with 4 places becomes "00005"
            // and then "0.0005".
            if (digits.size() <= static_cast<std::size_t>(places))
                digits.insert(0, static_cast<std::size_t>(places) - digits.size() + 1, '0');
            digits.insert(digits.end() - places, '.');
        }
        return value < 0 ? "-" + digits : digits;
    }

    static std::string Join(const std::vector<std::string>& fields)
    {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i != 0)
                line += '\t';
            line += fields[i];
        }
        return line;
    }

    // Inverse of Join. Starting with one empty field means that n tabs give n + 1 fields, so empty
    // fields survive, including one at the end of the line.
    static std::vector<std::string> Split(const std::string& line)
    {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        return fields;
    }

    // The index must be below the number of fields; it is not checked. The callers pass Below(8)
    // with a line of eight fields. The text must hold no tab, or the line would gain a field.
    static std::string WithField(const std::string& line, std::uint64_t index, const std::string& text)
    {
        std::vector<std::string> fields = Split(line);
        fields[index] = text;
        return Join(fields);
    }

    std::string Realistic()
    {
        static const char* const modules[] = {"0.5", "1", "1.25", "1.5", "2",  "2.5", "3",  "4",
                                              "5",   "6", "8",    "10",  "12", "16",  "20", "25"};
        static const char* const angles[] = {"14.5", "15", "17.5", "20", "20", "20", "22.5", "25", "30"};
        // Drawn before the list because both deviations are built around it. With lower = -1000,
        // the seventh field lies between -0.1500 and 0.0500 and the eighth between -0.4000 and
        // -0.1000, so the seventh can also come out below the eighth.
        const std::int64_t lower = -Between(0, 5000);
        // The elements of a braced list are evaluated from left to right, which keeps the draws in
        // field order. As function arguments their order would be unspecified.
        return Join({
            std::to_string(Between(6, 400)),
            Below(3) == 0 ? Fixed(Between(1, 400000), 4) : Pick(modules),
            Below(4) == 0 ? Fixed(Between(100, 4500), 2) : Pick(angles),
            Below(3) == 0 ? "0" : Fixed(Between(0, 45000), 3),
            Fixed(Between(0, 2000), 4),
            Fixed(Between(-8000, 12000), 4),
            Fixed(lower + Between(0, 2000) - 500, 4),
            Fixed(lower - Between(0, 3000), 4),
        });
    }

    // Spur gears with z = 9n and no shift: G lies a hair from n + 0.5.
    std::string HalfwayTeeth()
    {
        static const char* const modules[] = {"1", "2", "3", "0.5"};
        return Join({std::to_string(9 * Between(1, 10000)), Pick(modules), "20", "0", "0.05", "0", "-0.1", "-0.2"});
    }

    // Magnitudes at and beyond the limits of both formats.
    std::string Extreme()
    {
        // Several entries are neighbours on either side of a limit of double:
        // 1.7976931348623157e308 is its largest value while ...159e308 overflows, and 2.4e-324
        // rounds to zero while 2.5e-324 rounds up to the smallest subnormal.
        static const char* const texts[] = {"1e300",
                                            "1e308",
                                            "1.7976931348623157e308",
                                            "1.7976931348623159e308",
                                            "1e400",
                                            "1e-320",
                                            "1e-400",
                                            "4.9e-324",
                                            "2.4e-324",
                                            "2.5e-324",
                                            "2.2250738585072014e-308",
                                            "1e19",
                                            "1e20",
                                            "6e20",
                                            "5.2846e20",
                                            "90",
                                            "-90",
                                            "1e4931",
                                            "1.1e4932",
                                            "1e4999",
                                            "1e5000",
                                            "1e-4999",
                                            "2147483647",
                                            "-2147483648",
                                            "$7FFFFFFF",
                                            "$80000000",
                                            "0x1F",
                                            "-0"};
        if (Below(2) == 0)
            return Pick(texts);
        const char* const sign = Below(2) == 0 ? "-" : "";
        // The exponent is drawn first: the lines of a seed stay as they were.
        const std::string exponent = std::to_string(Between(-5100, 5100));
        std::string text = sign;
        text += std::to_string(Between(1, 999));
        text += 'e';
        text += exponent;
        return text;
    }

    // Many digits and scales: every rounding of the 80-bit text reading.
    std::string LongDecimal()
    {
        std::string text = Below(4) == 0 ? "-" : "";
        const std::int64_t digits = Between(1, 30);
        // A point position of 0 gives a text that starts with the point, such as ".407". A
        // position equal to digits is never reached by the loop, so the text has no point.
        const std::int64_t point = Between(0, digits);
        for (std::int64_t i = 0; i < digits; ++i) {
            if (i == point)
                text += '.';
            text += static_cast<char>('0' + Below(10));
        }
        if (Below(2) == 0) {
            const std::string exponent = std::to_string(Between(-360, 360));  // drawn first, as always
            text += Below(2) == 0 ? 'E' : 'e';
            text += exponent;
        }
        return text;
    }

    std::string FaultCase()
    {
        // These are whole lines, returned without passing through Join. Each needs exactly seven
        // tabs to make eight fields.
        static const char* const lines[] = {
            "0\t3\t20\t0\t0.05\t0\t-0.1\t-0.2",         "0\t3\t20\t0\t0.05\t0.5\t-0.1\t-0.2",
            "10\t3\t20\t0\t0.05\t-5\t-0.1\t-0.2",       "10\t3\t20\t0\t0.05\t-1\t-0.1\t-0.2",
            "30\t3\t90\t0\t0.05\t0\t-0.1\t-0.2",        "30\t3\t20\t90\t0.05\t0\t-0.1\t-0.2",
            "30\t3\t6e20\t0\t0.05\t0\t-0.1\t-0.2",      "30\t3\t20\t6e20\t0.05\t0\t-0.1\t-0.2",
            "30\t3\t0\t6e20\t0.05\t0\t-0.1\t-0.2",      "30\t1e400\t20\t0\t0.05\t0\t-0.1\t-0.2",
            "30\t1e19\t20\t0\t0.05\t0\t-0.1\t-0.2",     "100\t1e308\t20\t0\t0.05\t0\t-0.1\t-0.2",
            "30\t1e300\t20\t0\t0.05\t1e10\t-0.1\t-0.2", "30\t3\t20\t0\t0.05\t0\t1e19\t-0.2",
            "30\t3\t20\t0\t0\t0\t1e-320\t-0.2",         "1000000000\t1\t20\t80\t0.05\t0\t-0.1\t-0.2",
            "-30\t3\t20\t0\t0.05\t0\t-0.1\t-0.2",
        };
        return Pick(lines);
    }

    std::string BadText()
    {
        static const char* const texts[] = {
            "",  " ", "abc", "1,5", "1.5.3", "1 E5", "1E 5", "INF",          "NAN",  "$10", "- 7", "--7",   "+",
            "-", ".", "1E",  "1e+", " 7 ",   "7 ",   "12a",  "\xe9\xbd\xbf", "\x01", "0x",  "$",   "1e500x"};
        if (Below(3) != 0)
            return Pick(texts);
        // One time in three the text is one to eight random bytes. Zero is outside the range, and
        // tab, line feed and carriage return become '?', so that the text cannot split a field or
        // a line.
        std::string text;
        for (std::int64_t n = Between(1, 8); n > 0; --n) {
            char c = static_cast<char>(Between(1, 255));
            if (c == '\t' || c == '\n' || c == '\r')
                c = '?';
            text += c;
        }
        return text;
    }

    // Every field drawn from the whole mix.
    std::string Wild()
    {
        std::vector<std::string> fields;
        for (int i = 0; i < 8; ++i) {
            switch (Below(4)) {
            case 0:
                fields.push_back(Extreme());
                break;
            case 1:
                fields.push_back(LongDecimal());
                break;
            case 2:
                fields.push_back(std::to_string(Between(-1000, 1000)));
                break;
            default:
                // Builds a whole realistic line and keeps only field i, so the value suits its
                // column. The draws for the other seven fields are used up as well.
                fields.push_back(Split(Realistic())[static_cast<std::size_t>(i)]);
            }
        }
        if (Below(20) == 0)
            fields.pop_back();  // a line with the wrong number of fields
        return Join(fields);
    }

    // The only state kept between lines.
    std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv)
{
    // A count that does not start with a number reads as 0, which gives empty output and status 0;
    // only a negative count leads to the usage text.
    const long lines = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (lines < 0) {
        std::fprintf(stderr, "usage: generate_batch_input [lines [seed]]\n");
        return 2;
    }
    Generator generator(seed);
    for (long i = 0; i < lines; ++i) {
        const std::string line = generator.Line();
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    // Flushing here lets a failure to write the remaining buffered output show in the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
