#include "foundation/DataTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "platform/Csv.h"

namespace {

using Stackfront::DataTableFile;

using DataTableFileTest = foundationtest::FoundationTest;

// The game's own checks name lines through RecordLines; they must agree with the table reader.
TEST_F(DataTableFileTest, RecordLinesAgreeWithTheReader) {
    const char* texts[] = {
        "a,b\n1,2\n3,4\n",
        "a,b\r\n1,2\r\n\r\n3,4",                              // CRLF, a blank line, no final break
        "\n\na,b\n\"x\ny\",2\n3,\"p\r\nq\"\n\n5,6\n",       // blank lines first, quoted breaks
        "\xEF\xBB\xBF" "a,b\n\"say \"\"hi\"\"\",1\n2,3\n",  // byte order mark, doubled quotes
        "a,b\n\"bad\"x,1\n2,3\n",                           // text after a closing quote
        "a,b\n1,\"never closed\n2,3\n",                     // the rest of the file is one cell
        "a,b\n",
    };
    for (const char* text : texts) {
        std::vector<platform::CsvError> errors;
        const auto table = platform::Csv::Parse(text, "t", errors);
        ASSERT_TRUE(table.has_value()) << text;
        std::vector<int> lines;
        for (const auto& row : table->rows) lines.push_back(row.line);
        EXPECT_EQ(DataTableFile::RecordLines(text), lines) << text;
    }
    foundationtest::Errors();
}

TEST(DataTableFileRecordAt, LineToRecord) {
    DataTableFile file;
    file.recordLines = {2, 3, 6};
    EXPECT_EQ(file.RecordAt(1), static_cast<std::size_t>(-1));
    EXPECT_EQ(file.RecordAt(2), 0u);
    EXPECT_EQ(file.RecordAt(5), 1u);  // inside a record that spans lines
    EXPECT_EQ(file.RecordAt(9), 2u);
    EXPECT_EQ(file.LineOf(1), 3);
    EXPECT_EQ(file.LineOf(7), 0);
}

}  // namespace
