// The catalogue reader every generator uses: comments, the header, tabs and empty last fields,
// and one clear error with file and line for each way a file can be wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "tsv.h"

namespace {

// The expected messages below quote these names joined by single spaces and their count, so
// changing a column here changes those texts too.
const tsv::Layout kLayout{{"id", "name", "note"}};

// The flag and the errors are kept apart because they are independent: a table with bad rows still
// parses as ok and has errors.
struct Parsed {
    bool ok = false;
    tsv::Table table;
    std::vector<std::string> errors;
};

// The name t.tsv only labels the messages, as the text is passed in directly. Each call starts
// from a new Parsed, so no errors carry over between inputs.
Parsed ParseText(const std::string& text, const tsv::Layout& layout = kLayout)
{
    Parsed parsed;
    parsed.ok = tsv::Parse("t.tsv", text, layout, parsed.table, parsed.errors);
    return parsed;
}

TEST(Tsv, CommentsAndBlankLinesAreSkippedAndTheHeaderChecked)
{
    const Parsed parsed = ParseText("# about the table\n\nid\tname\tnote\n# a comment between rows\n1\tONE\tfirst\n"
                                    "\n2\tTWO\tsecond\n");
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{});
    ASSERT_EQ(parsed.table.rows.size(), 2u);
    EXPECT_EQ(parsed.table.rows[0].line, 5);
    EXPECT_EQ(parsed.table.rows[0].fields, (std::vector<std::string>{"1", "ONE", "first"}));
    EXPECT_EQ(parsed.table.rows[1].line, 7);
    EXPECT_EQ(parsed.table.Where(7), "t.tsv:7");
}

TEST(Tsv, AnEmptyLastFieldIsAField)
{
    const Parsed parsed = ParseText("id\tname\tnote\n1\tONE\t\n2\t\t\n");
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{});
    ASSERT_EQ(parsed.table.rows.size(), 2u);
    EXPECT_EQ(parsed.table.rows[0].fields, (std::vector<std::string>{"1", "ONE", ""}));
    EXPECT_EQ(parsed.table.rows[1].fields, (std::vector<std::string>{"2", "", ""}));
    // The number of fields is the number of tabs plus one, so an empty string with no tab still
    // gives one empty field.
    EXPECT_EQ(tsv::SplitFields("a\t"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(tsv::SplitFields(""), (std::vector<std::string>{""}));
}

TEST(Tsv, TheLastLineNeedsNoLineEnd)
{
    const Parsed parsed = ParseText("id\tname\tnote\n1\tONE\t");
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.table.rows.size(), 1u);
    EXPECT_EQ(parsed.table.rows[0].fields, (std::vector<std::string>{"1", "ONE", ""}));
}

TEST(Tsv, RowsOfAnotherWidthAreReportedAndLeftOut)
{
    const Parsed parsed = ParseText("id\tname\tnote\n1\tONE\n2\tTWO\t\n3\tTHREE\tx\ty\n");
    EXPECT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors, (std::vector<std::string>{"t.tsv:2: expected 3 columns, found 2",
                                                       "t.tsv:4: expected 3 columns, found 4"}));
    ASSERT_EQ(parsed.table.rows.size(), 1u);
    // A row keeps its line in the text, not its place among the rows that were accepted.
    EXPECT_EQ(parsed.table.rows[0].line, 3);
}

TEST(Tsv, AWrongOrMissingHeaderIsOneError)
{
    const Parsed wrong = ParseText("# comment\nid\tname\tremark\n1\tONE\tx\n");
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.errors, std::vector<std::string>{"t.tsv:2: expected the header line 'id name note' "
                                                     "(tab-separated), found 'id name remark'"});
    // The first line that is neither blank nor a comment is taken as the header. A data row there
    // is reported as a wrong header, and the rows after it are not read.
    const Parsed missing = ParseText("1\tONE\tx\n2\tTWO\ty\n");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errors, std::vector<std::string>{"t.tsv:1: expected the header line 'id name note' "
                                                       "(tab-separated), found '1 ONE x'"});
    EXPECT_TRUE(missing.table.rows.empty());
    // There is no line to point at here, so the message carries the file name alone.
    const Parsed empty = ParseText("# nothing but a comment\n");
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.errors,
              std::vector<std::string>{"t.tsv: no header line; expected 'id name note' (tab-separated)"});
}

TEST(Tsv, AHeaderAmongTheRowsIsOneErrorAndReadingGoesOn)
{
    const Parsed parsed = ParseText("id\tname\tnote\n1\tONE\t\nid\tname\tnote\n2\tTWO\t\nid\tname\n");
    EXPECT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors,
              (std::vector<std::string>{"t.tsv:3: a header line among the rows (the header is line 1)",
                                        "t.tsv:5: a header line among the rows (the header is line 1)"}));
    EXPECT_EQ(parsed.table.rows.size(), 2u);
}

TEST(Tsv, CrLfLineEndsAreRefusedOnce)
{
    // The check covers comment lines as well, and the first hit ends the reading: four lines end
    // in CR LF, one is reported.
    const Parsed parsed = ParseText("# comment\r\nid\tname\tnote\r\n1\tONE\t\r\n2\tTWO\t\r\n");
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{
                                 "t.tsv:1: the line ends in CR LF; catalogues end their lines in LF alone"});
    const Parsed later = ParseText("id\tname\tnote\n1\tONE\t\n2\tTWO\t\r\n3\tTHREE\t\r\n");
    EXPECT_FALSE(later.ok);
    EXPECT_EQ(later.errors, std::vector<std::string>{
                                "t.tsv:3: the line ends in CR LF; catalogues end their lines in LF alone"});
}

TEST(Tsv, AFolderOrAMissingFileIsOneError)
{
    TempFolder temp{"orvo-tsv"};
    ASSERT_FALSE(temp.path.empty());
    tsv::Table table;
    std::vector<std::string> errors;
    EXPECT_FALSE(tsv::Read(temp.path.string(), kLayout, table, errors));
    EXPECT_EQ(errors, std::vector<std::string>{temp.path.string() + ": is a folder, not a file"});

    // The three reads share one vector, so it is emptied to compare only the errors of the next
    // call.
    errors.clear();
    const std::string missing = (temp.path / "missing.tsv").string();
    EXPECT_FALSE(tsv::Read(missing, kLayout, table, errors));
    EXPECT_EQ(errors, std::vector<std::string>{missing + ": cannot be read (No such file or directory)"});

    errors.clear();
    const std::string path = (temp.path / "good.tsv").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(path) << "id\tname\tnote\n1\tONE\t\n";
    EXPECT_TRUE(tsv::Read(path, kLayout, table, errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(table.file, path);
    ASSERT_EQ(table.rows.size(), 1u);
}

TEST(Tsv, NumbersAreWholeFields)
{
    int value = 0;
    EXPECT_TRUE(tsv::Number("-521", value));
    EXPECT_EQ(value, -521);
    EXPECT_FALSE(tsv::Number("", value));
    EXPECT_FALSE(tsv::Number("12 ", value));
    EXPECT_FALSE(tsv::Number("+1", value));
    // This is beyond the largest 32-bit int, 2147483647, and is refused instead of being cut down
    // to fit.
    EXPECT_FALSE(tsv::Number("99999999999", value));
    // The type of the target sets the range: a minus sign is fine for the int above but refused
    // for an unsigned, where -1 would otherwise wrap to a huge value.
    unsigned small = 0;
    EXPECT_FALSE(tsv::Number("-1", small));
}

}  // namespace
