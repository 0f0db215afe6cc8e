// The command line's parts on their own: JSON text, aligned tables and the
// line reader over a pipe.
#include "json_writer.h"
#include "line_reader.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gearspan::cli {
namespace {

// Tests the writer, the table and the line reader directly, without starting the program. The
// writer and table tests build an object by a few calls and compare its complete text, so commas,
// indentation and line feeds count. The reader is fed through a real pipe that is filled and
// closed before reading begins, which makes the end of input certain. The expected texts hold
// non-ASCII letters, where bytes and characters differ.
TEST(JsonWriter, EscapesStringsAndWritesNumbersThatReadBack)
{
    const std::pair<std::string, std::string> strings[] = {
        {"abc", R"("abc")"},
        {"say \"k\"", R"("say \"k\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nfeed", R"("line\u000afeed")"},
        {std::string("nul\0", 4), R"("nul\u0000")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"α_n ≥ 20°", "\"α_n ≥ 20°\""},
    };
    for (const auto& [value, expected] : strings) {
        JsonWriter json;
        json.BeginObject();
        json.String("k", value);
        json.EndObject();
        EXPECT_EQ("{\n  \"k\": " + expected + "\n}\n", json.Text());
    }
    // JSON has no form for infinity or NaN, so both become null. Negative zero keeps its sign, so
    // that reading it back gives the same double.
    const std::pair<double, std::string> numbers[] = {
        {0.1, "0.1"},
        {-0.0, "-0"},
        {1e300, "1e+300"},
        {32.2579, "32.2579"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& [value, expected] : numbers) {
        JsonWriter json;
        json.BeginArray();
        // Elements of an array have no name, hence the empty key.
        json.Number({}, value);
        json.EndArray();
        EXPECT_EQ("[\n  " + expected + "\n]\n", json.Text());
    }
}

TEST(JsonWriter, NestsWithTwoSpacesAndClosesEmptyLevelsOnTheirLine)
{
    JsonWriter json;
    json.BeginObject();
    json.Integer("k", -3);
    json.BeginArray("rows");
    json.EndArray();
    json.BeginObject("o");
    json.Boolean("b", true);
    json.Null("n");
    json.EndObject();
    json.EndObject();
    // The empty array closes on its own line, and a comma follows an element only when another one
    // comes after it.
    EXPECT_EQ("{\n  \"k\": -3,\n  \"rows\": [],\n  \"o\": {\n    \"b\": true,\n    \"n\": null\n  }\n}\n", json.Text());
}

TEST(TextTable, WidthsInCharactersTwoSpacesApartNoTrailingSpaces)
{
    struct Case {
        const char* name;
        std::vector<TColumn> columns;
        std::vector<std::vector<std::string>> rows;
        std::string text;
    };
    // In the first case the left column is three wide because of xyz, so α gets two spaces of
    // padding, then the gap of two, then the right-aligned 1. Counting bytes would give α one
    // space too few. In the second case a row has one cell for two columns and must end without
    // padding.
    const Case cases[] = {
        {"left, then right",
         {{"a", Align::Left}, {"bb", Align::Right}},
         {{"α", "1"}, {"xyz", "22"}},
         "  a    bb\n  α     1\n  xyz  22\n"},
        {"no titles: no header; missing cells empty",
         {{"", Align::Left}, {"", Align::Left}},
         {{"d_b", "28.19"}, {"α_t (°)"}},
         "  d_b      28.19\n  α_t (°)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextTable table(c.columns);
        for (const auto& row : c.rows)
            table.AddRow(row);
        EXPECT_EQ(c.text, table.Text());
    }
    // The text has five bytes, since α and ° take two each in UTF-8.
    EXPECT_EQ(3u, CharacterCount("α°x"));
}

// The lines a LineReader hands out for `input` written into a pipe.
std::vector<std::string> LinesThroughAPipe(const std::string& input, std::size_t maxLineLength)
{
    int fds[2];
    EXPECT_EQ(0, pipe(fds));
    // Nothing reads yet, so the input has to fit into the pipe's buffer; a much longer one would
    // block here for good.
    EXPECT_EQ(static_cast<ssize_t>(input.size()), write(fds[1], input.data(), input.size()));
    // The reader sees the end of input only once the write end is closed. Left open, the last call
    // to Next would wait forever.
    close(fds[1]);
    std::vector<std::string> lines;
    LineReader reader(fds[0], maxLineLength, 16);
    InputLine line;
    // The text is copied before Next is called again, so the result does not depend on how long
    // the reader keeps it.
    while (reader.Next(line))
        lines.push_back(line.tooLong ? "<too long>" : std::string(line.text));
    // Next also returns false at the normal end, so this tells the end of input from a read error.
    EXPECT_FALSE(reader.Failed());
    close(fds[0]);
    return lines;
}

TEST(LineReader, OverAPipe)
{
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> lines;
    };
    // All cases use a limit of 8. Eight digits and a carriage return pass, and the return stays in
    // the text; nine digits are too long.
    const Case cases[] = {
        {"no final line feed", "abc\nlast", {"abc", "last"}},
        {"an empty rest is no line", "abc\n\n", {"abc", ""}},
        {"overlong line skipped, the next read",
         "abc\n" + std::string(40, 'x') + "\nnext\n",
         {"abc", "<too long>", "next"}},
        {"overlong last line without line feed", "ok\n" + std::string(40, 'y'), {"ok", "<too long>"}},
        {"a final carriage return is not counted", "12345678\r\n123456789\n", {"12345678\r", "<too long>"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, LinesThroughAPipe(c.input, 8));
    }
}

}  // namespace
}  // namespace gearspan::cli
