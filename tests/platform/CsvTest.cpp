/*
 * Checks how CSV text becomes typed records, and what is reported when cells or rows are faulty.
 * Most cases are tables of text run through one shared schema under all three bad-row policies,
 * and others call the parser or the integer reader directly. The parser splits text into a header
 * and rows that remember their line numbers, and the schema then maps columns to fields by name.
 * Faults come back in an error list and also go to the engine log. That log is shared by the whole
 * process, so the log tests drain it before they read a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Csv.h"
#include "platform/CsvSchema.h"
#include "platform/Log.h"

namespace platform {
namespace {

// A record shaped like the game's tables; `level` has a non-zero default to show that empty and
// faulty cells keep the record's own default rather than writing 0.
struct Unit {
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    std::string tags;
    int32_t level = 1;
    // Compares every field, so whole vectors of records can be checked at once, and a field added
    // later is included without further work.
    bool operator==(const Unit&) const = default;
};

// GoogleTest uses this to print records when a comparison fails. It must sit in the type's own
// namespace to be found.
std::ostream& operator<<(std::ostream& os, const Unit& u) {
    return os << "{id=" << u.id << " name='" << u.name << "' hp=" << u.hp << " tags='" << u.tags
              << "' level=" << u.level << "}";
}

// The defaults here must match those of Unit, level = 1 above all. U(3) then means a record in
// which only the id was read and the rest was left alone.
Unit U(int32_t id, std::string name = "", int32_t hp = 0, std::string tags = "", int32_t level = 1) {
    return Unit{id, std::move(name), hp, std::move(tags), level};
}

// Built on first use and then shared by the tests. The order of the bindings matters: the log test
// for missing columns expects its lines in this order.
const CsvSchema<Unit>& UnitSchema() {
    static const CsvSchema<Unit> schema = CsvSchema<Unit>()
                                              .Int("id", &Unit::id)
                                              .String("name", &Unit::name)
                                              .Int("hp", &Unit::hp)
                                              .String("tags", &Unit::tags)
                                              .Int("level", &Unit::level);
    return schema;
}

const char* PolicyName(CsvBadRow p) {
    switch (p) {
        case CsvBadRow::Skip: return "Skip";
        case CsvBadRow::Default: return "Default";
        case CsvBadRow::Reject: return "Reject";
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new policy lacks a name.
    return "?";
}

// Where an error is expected. The column is a header name, "#4" style for a column counted from 1,
// or empty when the fault belongs to the table as a whole.
struct ErrorAt {
    int line;
    std::string column;
};

// Compares place and source exactly but asks only that a message exists, so wording can change
// without touching the tables of cases.
void ExpectErrors(const std::vector<CsvError>& actual, const std::vector<ErrorAt>& expected,
                  const std::string& source) {
    // Guards the indexing below. A failed assertion leaves only this helper, and the calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(actual[i].ToString());
        EXPECT_EQ(actual[i].source, source);
        EXPECT_EQ(actual[i].line, expected[i].line);
        EXPECT_EQ(actual[i].column, expected[i].column);
        EXPECT_FALSE(actual[i].message.empty());
    }
}

// ---- well-formed tables: every policy reads the same records and reports nothing ---------------

struct GoodCase {
    // Used as the test's name, so it must be unique and contain only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::vector<Unit> expected;
};

// Without this, GoogleTest would fall back to dumping the bytes of the case. The other case types
// do the same.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class CsvReadGood : public testing::TestWithParam<GoodCase> {};

TEST_P(CsvReadGood, ReadsRecordsInFileOrder) {
    const GoodCase& c = GetParam();
    for (CsvBadRow policy : {CsvBadRow::Skip, CsvBadRow::Default, CsvBadRow::Reject}) {
        SCOPED_TRACE(PolicyName(policy));
        std::vector<CsvError> errors;
        const auto units = UnitSchema().Read(c.text, "units.csv", policy, &errors);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(*units, c.expected);
        // The message is evaluated only on failure, when the list has at least one entry, so
        // front() is never called on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    }
}

// Some cases pin down close distinctions. A line of only commas is a record full of defaults,
// while an empty line is no record at all. A CRLF inside quotes is stored as a plain line feed.
// Integer cells may have blanks around them, but " spaced " keeps its blanks as a string. A
// trailing comma in the header makes an unnamed column, so the matching trailing comma in each row
// is not an extra cell.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReadGood,
    testing::Values(
        GoodCase{"Plain", "id,name,hp\n1,Knight,30\n2,Archer,20\n", {U(1, "Knight", 30), U(2, "Archer", 20)}},
        GoodCase{"NoTrailingNewline", "id,name\n1,a\n2,b", {U(1, "a"), U(2, "b")}},
        GoodCase{"Crlf", "id,name\r\n1,a\r\n2,b\r\n", {U(1, "a"), U(2, "b")}},
        GoodCase{"MixedLineEndings", "id,name\r\n1,a\n2,b\r\n3,c", {U(1, "a"), U(2, "b"), U(3, "c")}},
        GoodCase{"QuotedCommas", "id,tags\n1,\"1,3,5\"\n2,\",\"\n", {U(1, "", 0, "1,3,5"), U(2, "", 0, ",")}},
        GoodCase{"DoubledQuotes",
                 "id,name\n1,\"The \"\"Old\"\" Guard\"\n2,\"\"\"\"\n",
                 {U(1, "The \"Old\" Guard"), U(2, "\"")}},
        GoodCase{"QuoteInsideUnquotedCellIsLiteral", "id,name\n1,ab\"c\n", {U(1, "ab\"c")}},
        GoodCase{"SpacesAfterClosingQuote", "id,tags,hp\n1,\"1,3\"  ,5\n", {U(1, "", 5, "1,3")}},
        GoodCase{"QuotedNumberAndQuotedEmpty", "id,hp,level\n\"12\",\"\",\"-3\"\n", {U(12, "", 0, "", -3)}},
        GoodCase{"QuotedLineBreaks",
                 "id,name,tags\n1,\"two\nlines\",x\n2,\"crlf\r\ninside\",y\n",
                 {U(1, "two\nlines", 0, "x"), U(2, "crlf\ninside", 0, "y")}},
        GoodCase{"EmptyCellsKeepDefaults", "id,name,hp,tags,level\n,,,,\n3,,,,\n", {U(0), U(3)}},
        GoodCase{"BlankIntCellKeepsDefault", "id,level\n4,   \n", {U(4)}},
        GoodCase{"ShortRowReadsAsEmptyCells", "id,name,hp,level\n1\n2,b\n", {U(1), U(2, "b")}},
        GoodCase{"Bom", "\xEF\xBB\xBFid,name\n1,a\n", {U(1, "a")}},
        GoodCase{"BomCrlf", "\xEF\xBB\xBFid,name\r\n1,a\r\n", {U(1, "a")}},
        GoodCase{"EmptyLinesAreSkipped", "\nid,name\n\n1,a\n\r\n\n2,b\n\n", {U(1, "a"), U(2, "b")}},
        GoodCase{"HeaderOnly", "id,name,hp\n", {}},
        GoodCase{"MissingColumnsStayDefault", "name\nx\n", {U(0, "x")}},
        GoodCase{"ExtraColumnsIgnored", "cost,id,flavour,name\n9,1,\"long, text\",a\n", {U(1, "a")}},
        GoodCase{"ColumnOrderDiffers", "level,hp,name,id\n5,30,a,1\n", {U(1, "a", 30, "", 5)}},
        GoodCase{"HeaderNamesTrimmed", "id , name\n1,a\n", {U(1, "a")}},
        GoodCase{"TrailingCommaMakesUnnamedColumn", "id,name,\n1,a,\n2,b,\n", {U(1, "a"), U(2, "b")}},
        GoodCase{"StringCellsVerbatim", "id,name\n1, spaced \n", {U(1, " spaced ")}},
        GoodCase{"IntegerForms",
                 "id,hp,level\n+5, 7 ,-0\n\t-12\t,2147483647,-2147483648\n007,0,1\n",
                 {U(5, "", 7, "", 0), U(-12, "", 2147483647, "", INT32_MIN), U(7, "", 0, "", 1)}}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// ---- faulty rows: the error's place, and what each policy makes of the row ----------------------

struct BadCase {
    const char* name;
    std::string text;
    // The same list is expected under all three policies. There is no field for Reject because it
    // gives no records in any of these cases.
    std::vector<ErrorAt> errors;
    // Only rows without a fault remain, in file order. One bad cell drops the whole row.
    std::vector<Unit> skip;     // result under CsvBadRow::Skip
    // A faulty cell falls back to the field's default while the row's other cells are kept. In
    // "Overflow" the second row keeps hp = 5 and its level returns to 1, not 0.
    std::vector<Unit> keep;     // result under CsvBadRow::Default
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CsvReadBad : public testing::TestWithParam<BadCase> {};

TEST_P(CsvReadBad, ReportsAndAppliesPolicy) {
    const BadCase& c = GetParam();
    for (CsvBadRow policy : {CsvBadRow::Skip, CsvBadRow::Default, CsvBadRow::Reject}) {
        SCOPED_TRACE(PolicyName(policy));
        std::vector<CsvError> errors;
        const auto units = UnitSchema().Read(c.text, "data/units.csv", policy, &errors);
        // Checked before looking at the policy, because the policy decides what happens to records
        // and not what is reported. Even Reject lists all the faults instead of stopping at the
        // first.
        ExpectErrors(errors, c.errors, "data/units.csv");
        switch (policy) {
            case CsvBadRow::Skip:
                ASSERT_TRUE(units.has_value());
                EXPECT_EQ(*units, c.skip);
                break;
            case CsvBadRow::Default:
                ASSERT_TRUE(units.has_value());
                EXPECT_EQ(*units, c.keep);
                break;
            case CsvBadRow::Reject:
                EXPECT_FALSE(units.has_value());
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReadBad,
    testing::Values(
        BadCase{"TooManyCells",
                "id,name,hp\n1,a,10\n2,b,20,extra,more\n3,c,30\n",
                {{3, "#4"}},
                {U(1, "a", 10), U(3, "c", 30)},
                {U(1, "a", 10), U(2, "b", 20), U(3, "c", 30)}},
        BadCase{"UnterminatedQuote",
                "id,name,hp\n1,a,10\n2,\"b,20\n3,c,30\n",
                {{3, "name"}},
                {U(1, "a", 10)},
                {U(1, "a", 10), U(2)}},
        BadCase{"UnterminatedQuoteAfterQuotedLineBreak",
                "id,tags,name\n1,\"x\ny\",\"open\n",
                {{3, "name"}},
                {},
                {U(1, "", 0, "x\ny")}},
        BadCase{"NonInteger",
                "id,name,hp\n1,a,10\n2,b,lots\n3,c,1.5\n4,d,40\n",
                {{3, "hp"}, {4, "hp"}},
                {U(1, "a", 10), U(4, "d", 40)},
                {U(1, "a", 10), U(2, "b"), U(3, "c"), U(4, "d", 40)}},
        BadCase{"Overflow",
                "id,hp,level\n1,2147483648,2\n2,5,-2147483649\n3,99999999999999999999,3\n",
                {{2, "hp"}, {3, "level"}, {4, "hp"}},
                {},
                {U(1, "", 0, "", 2), U(2, "", 5, "", 1), U(3, "", 0, "", 3)}},
        BadCase{"TextAfterClosingQuote",
                "id,name\n1,\"The \"Old\" Guard\"\n2,b\n",
                {{2, "name"}},
                {U(2, "b")},
                {U(1), U(2, "b")}},
        BadCase{"SeveralErrorsInOneRow",
                "id,name,hp,level\n1,a,x,y\n2,b,3,4\n",
                {{2, "hp"}, {2, "level"}},
                {U(2, "b", 3, "", 4)},
                {U(1, "a"), U(2, "b", 3, "", 4)}},
        BadCase{"LineCountsAfterQuotedLineBreak",
                "id,name,hp\n1,\"a\nb\",x\n2,c,y\n",
                {{3, "hp"}, {4, "hp"}},
                {},
                {U(1, "a\nb"), U(2, "c")}},
        BadCase{"LineCountsAcrossEmptyLinesAndCrlf",
                "\xEF\xBB\xBF\r\nid,hp\r\n\r\n1,x\r\n\n\n2,y\r\n3,3\r\n",
                {{4, "hp"}, {7, "hp"}},
                {U(3, "", 3)},
                {U(1), U(2), U(3, "", 3)}},
        BadCase{"ExtraCellAfterQuotedLineBreak",
                "id,name\n1,\"a\nb\",c\n",
                {{3, "#3"}},
                {},
                {U(1, "a\nb")}},
        BadCase{"UnterminatedQuoteInExtraCell",
                "id\n1,\"x\n2\n",
                {{2, "#2"}, {2, "#2"}},
                {},
                {U(1)}},
        BadCase{"ExtraCellsBeyondUnnamedColumn",
                "id,\n1,,z\n",
                {{2, "#3"}},
                {},
                {U(1)}},
        BadCase{"ErrorInUnboundColumnStillCounts",
                "id,flavour\n1,\"bad\"x\n2,ok\n",
                {{2, "flavour"}},
                {U(2)},
                {U(1), U(2)}}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- tables without a usable header fail under every policy -------------------------------------

struct NoHeaderCase {
    const char* name;
    std::string text;
    // A single error, since a broken header ends the parse before any row is looked at.
    ErrorAt error;
};

void PrintTo(const NoHeaderCase& c, std::ostream* os) { *os << c.name; }

class CsvNoHeader : public testing::TestWithParam<NoHeaderCase> {};

TEST_P(CsvNoHeader, FailsWholeTable) {
    const NoHeaderCase& c = GetParam();
    std::vector<CsvError> parseErrors;
    // The parser is called directly first, to show that the failure comes from there and that the
    // schema passes the same error on.
    EXPECT_FALSE(Csv::Parse(c.text, "t.csv", parseErrors).has_value());
    ExpectErrors(parseErrors, {c.error}, "t.csv");
    for (CsvBadRow policy : {CsvBadRow::Skip, CsvBadRow::Default, CsvBadRow::Reject}) {
        SCOPED_TRACE(PolicyName(policy));
        std::vector<CsvError> errors;
        // Even the lenient policies fail here. They apply to rows, and without a header no cell
        // can be matched to a field.
        EXPECT_FALSE(UnitSchema().Read(c.text, "t.csv", policy, &errors).has_value());
        ExpectErrors(errors, {c.error}, "t.csv");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvNoHeader,
    testing::Values(NoHeaderCase{"EmptyText", "", {1, ""}},
                    NoHeaderCase{"BomOnly", "\xEF\xBB\xBF", {1, ""}},
                    NoHeaderCase{"BlankLinesOnly", "\n\r\n\n", {4, ""}},
                    NoHeaderCase{"DuplicateColumn", "id,hp, id\n1,2,3\n", {1, "id"}},
                    NoHeaderCase{"UnterminatedQuoteInHeader", "\nid,\"name\n1,2\n", {2, "#2"}},
                    NoHeaderCase{"TextAfterQuoteInHeader", "id,\"na\"me\n1,2\n", {1, "#2"}}),
    [](const testing::TestParamInfo<NoHeaderCase>& info) { return std::string(info.param.name); });

// ---- the low-level table: cells and the line each starts on -------------------------------------

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> cells;
    // Has the same shape as cells. Each row needs at least one entry, because the test takes the
    // first as the line of the row.
    std::vector<std::vector<int>> lines;
    // One flag for each row, true if any part of it was faulty.
    std::vector<bool> bad;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, SplitsCells) {
    const ParseCase& c = GetParam();
    std::vector<CsvError> errors;
    const auto table = Csv::Parse(c.text, "p.csv", errors);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, c.header);
    // Stops the test before the loop, which indexes both lists by the same r.
    ASSERT_EQ(table->rows.size(), c.cells.size());
    bool anyBad = false;
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const CsvRow& row = table->rows[r];
        EXPECT_EQ(row.cells, c.cells[r]);
        EXPECT_EQ(row.cellLines, c.lines[r]);
        EXPECT_EQ(row.line, c.lines[r].front());
        EXPECT_EQ(row.bad, c.bad[r]);
        // Surplus cells are cut off, so a cell's index is also a valid index into the header.
        EXPECT_LE(row.cells.size(), table->header.size());
        anyBad = anyBad || c.bad[r];
    }
    // Errors exist exactly when some row is marked bad. A flagged row with no report would fail
    // here, and so would a report with no flagged row.
    EXPECT_EQ(errors.empty(), !anyBad);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvParse,
    testing::Values(
        ParseCase{"Plain", "a,b\n1,2\n", {"a", "b"}, {{"1", "2"}}, {{2, 2}}, {false}},
        ParseCase{"EmptyCells", "a,b,c\n,,\n", {"a", "b", "c"}, {{"", "", ""}}, {{2, 2, 2}}, {false}},
        ParseCase{"QuotedLineBreaksMoveLaterCells",
                  "a,b,c\n\"x\r\ny\",\"p\n\nq\",z\n1,2,3",
                  {"a", "b", "c"},
                  {{"x\ny", "p\n\nq", "z"}, {"1", "2", "3"}},
                  {{2, 3, 5}, {6, 6, 6}},
                  {false, false}},
        ParseCase{"LoneCarriageReturnIsText", "a\nx\ry\n", {"a"}, {{"x\ry"}}, {{2}}, {false}},
        ParseCase{"OverlongRowCutToHeader",
                  "a,b\n1,2,3,4\n5,6\n",
                  {"a", "b"},
                  {{"1", "2"}, {"5", "6"}},
                  {{2, 2}, {3, 3}},
                  {true, false}},
        ParseCase{"FaultyCellEmptied",
                  "a,b\n\"x\"y,2\n",
                  {"a", "b"},
                  {{"", "2"}},
                  {{2, 2}},
                  {true}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// ---- integer cells ------------------------------------------------------------------------------

TEST(CsvParseInt, AcceptsOnlyDecimal32BitIntegers) {
    struct Case {
        std::string cell;
        std::optional<int32_t> value;  // nullopt: rejected
    };
    // Both limits are tested from each side. The long run of zeros ending in 42 shows that a
    // number is judged by its value, not by how many digits it has. An empty cell is refused here
    // although the schema accepts one, so blank cells have to be handled before this function is
    // called.
    const std::vector<Case> cases = {
        {"0", 0},           {"-0", 0},           {"+5", 5},
        {" 7 ", 7},         {"\t-12\t", -12},    {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},              {"000000000000000042", 42},
        {"2147483648", {}}, {"-2147483649", {}}, {"99999999999999999999999", {}},
        {"1.5", {}},        {"1e3", {}},         {"abc", {}},
        {"-", {}},          {"+", {}},           {"1 2", {}},
        {"--1", {}},        {"0x10", {}},        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.cell + "'");
        // A marker that none of the accepted cells produces, so any write by a failed parse would
        // show.
        int32_t value = 99;
        std::string why;
        const bool ok = Csv::ParseInt(c.cell, value, why);
        EXPECT_EQ(ok, c.value.has_value());
        if (c.value) {
            EXPECT_EQ(value, *c.value);
        } else {
            EXPECT_EQ(value, 99) << "a rejected cell must not write the field";
            EXPECT_FALSE(why.empty());
        }
    }
    std::string why;
    int32_t value = 0;
    // The two kinds of failure need different messages: a number that is too large is still a
    // number, while "12a" is not one.
    EXPECT_FALSE(Csv::ParseInt("2147483648", value, why));
    EXPECT_NE(why.find("range"), std::string::npos) << why;
    EXPECT_FALSE(Csv::ParseInt("12a", value, why));
    EXPECT_NE(why.find("not an integer"), std::string::npos) << why;
}

// ---- what reaches the engine log ---------------------------------------------------------------

TEST(CsvLog, EveryErrorIsOneLogLine) {
    // Removes lines left by earlier tests, which would otherwise be counted here.
    Log::Drain();
    std::vector<CsvError> errors;
    const std::string text = "id,name,hp\n1,a,\"1\n2\"\n2,b,20,x\n3,\"c\n";
    EXPECT_TRUE(UnitSchema().Read(text, "res/units.csv", CsvBadRow::Default, &errors).has_value());
    const std::vector<LogLine> lines = Log::Drain();

    std::vector<std::string> logged;
    for (const LogLine& l : lines) {
        // The table also lacks the tags and level columns. Those are logged as information and
        // must not be mixed with the errors.
        if (l.level == LogLevel::Error) logged.push_back(l.text);
    }
    ASSERT_EQ(errors.size(), 3u);
    std::vector<std::string> reported;
    for (const CsvError& e : errors) reported.push_back(e.ToString());
    // Both lists are sorted because this test compares their contents and not the order in which
    // they were written.
    std::sort(logged.begin(), logged.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(logged, reported);
    // The break inside the cell has to be written as a backslash and an n, or one error would
    // spread over two log lines.
    for (const std::string& l : logged) EXPECT_EQ(l.find('\n'), std::string::npos) << l;

    EXPECT_NE(std::find(reported.begin(), reported.end(),
                        "res/units.csv:2: column 'hp': '1\\n2' is not an integer"),
              reported.end());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(errors[0].ToString().rfind("res/units.csv:", 0), 0u);
}

TEST(CsvLog, ErrorLineFormat) {
    const CsvError withColumn{"data/shop.csv", 12, "price", "'x' is not an integer"};
    EXPECT_EQ(withColumn.ToString(), "data/shop.csv:12: column 'price': 'x' is not an integer");
    // With an empty column name the whole column part is left out, including its quotes.
    const CsvError noColumn{"data/shop.csv", 1, "", "no header row (the table is empty)"};
    EXPECT_EQ(noColumn.ToString(), "data/shop.csv:1: no header row (the table is empty)");
}

TEST(CsvLog, MissingColumnIsOneInfoLinePerParse) {
    Log::Drain();
    const std::string text = "id,name,cost\n1,a,5\n2,b,6\n3,c,7\n";
    // The error list is optional. Missing columns do not count as errors, so the read succeeds
    // even under Reject.
    EXPECT_TRUE(UnitSchema().Read(text, "units.csv", CsvBadRow::Reject).has_value());
    std::vector<std::string> infos;
    for (const LogLine& l : Log::Drain()) {
        EXPECT_EQ(l.level, LogLevel::Info) << l.text;  // an unbound extra column ('cost') logs nothing
        infos.push_back(l.text);
    }
    ASSERT_EQ(infos.size(), 3u);  // hp, tags, level
    const std::vector<std::string> columns = {"'hp'", "'tags'", "'level'"};
    // The lines follow the order in which the schema binds its columns, not the order of the
    // file's header.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_NE(infos[i].find(columns[i]), std::string::npos) << infos[i];
        EXPECT_EQ(infos[i].rfind("units.csv", 0), 0u) << infos[i];
    }

    // One column read into two fields is still one missing column.
    const auto twice = CsvSchema<Unit>().Int("hp", &Unit::hp).Int("hp", &Unit::level).Int("id", &Unit::id);
    // Both hp and level are bound to the absent "hp" column, yet only one line is expected. Each
    // field keeps its own default, 0 and 1, which is what U(1) and U(2) stand for.
    const auto units = twice.Read("id\n1\n2\n", "twice.csv", CsvBadRow::Reject);
    ASSERT_TRUE(units.has_value());
    EXPECT_EQ(*units, (std::vector<Unit>{U(1), U(2)}));
    const std::vector<LogLine> lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("'hp'"), std::string::npos) << lines[0].text;
}

TEST(CsvLog, CleanTableLogsNothing) {
    Log::Drain();
    // All five bound columns are present, in another order and with one extra, so neither the
    // order nor the extra column is worth a log line.
    const std::string text = "level,tags,hp,name,id,extra\n1,t,2,n,3,e\n";
    EXPECT_TRUE(UnitSchema().Read(text, "units.csv", CsvBadRow::Reject).has_value());
    EXPECT_TRUE(Log::Drain().empty());
}

// A designer's empty cell means "use the game's default", which need not be 0 or "".
TEST(CsvRead, EmptyCellsKeepTheRecordsOwnDefaults) {
    struct Item {
        std::string icon = "none.png";
        int32_t stack = 1;
    };
    const auto schema = CsvSchema<Item>().String("icon", &Item::icon).Int("stack", &Item::stack);
    // The first row has plain empty cells. The second has a quoted empty string and a quoted blank
    // for the integer, and both count as empty just the same.
    const auto items = schema.Read("icon,stack\n,\n\"\",\" \"\nsword.png,5\n", "items.csv", CsvBadRow::Reject);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*items)[i].icon, "none.png");
        EXPECT_EQ((*items)[i].stack, 1);
    }
    EXPECT_EQ((*items)[2].icon, "sword.png");
    EXPECT_EQ((*items)[2].stack, 5);
}

// ---- size ---------------------------------------------------------------------------------------

TEST(CsvRead, ManyRowsKeepIndexAndLine) {
    std::string text = "id,name,hp\n";
    constexpr int kRows = 5000;
    for (int i = 0; i < kRows; ++i) {
        text += std::to_string(i) + ",\"u," + std::to_string(i) + "\"," + (i == 4321 ? "bad" : "1") + "\n";
    }
    std::vector<CsvError> errors;
    // Default keeps the faulty row, so record i stays at index i. Under Skip the records after
    // 4321 would move down by one.
    const auto units = UnitSchema().Read(text, "big.csv", CsvBadRow::Default, &errors);
    ASSERT_TRUE(units.has_value());
    ASSERT_EQ(units->size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ((*units)[4999], U(4999, "u,4999", 1));
    // The bad hp falls back to 0 while the id and name of the same row survive.
    EXPECT_EQ((*units)[4321], U(4321, "u,4321", 0));
    ExpectErrors(errors, {{4321 + 2, "hp"}}, "big.csv");
}

}  // namespace
}  // namespace platform
