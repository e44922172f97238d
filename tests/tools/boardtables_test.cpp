// The board-table generator's reader: the stored tables validate, and broken rows are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "boardtables.h"

namespace {

// Checks ReadBoardTables, which reads three files together, on the stored tables and on damaged
// copies of them. Each BrokenCase replaces one piece of text in one file; the parameterised test
// writes all three files to a temporary folder, reads them there and looks for the expected
// problem in the first error. The cases are cut from the stored files' own text, so editing those
// files can mean editing the cases too.
const std::string DATA = ORVO_DATA_DIR;

TEST(BoardTables, TheStoredTablesValidate)
{
    BoardTables tables;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadBoardTables(
        DATA + "/board-lists.tsv", DATA + "/board-messages.tsv", DATA + "/extra-board-messages.tsv", tables, errors))
        << errors.front();
    int inputs = 0;
    int outputs = 0;
    for (const auto& list : tables.messages) {
        for (const auto& message : list) {
            (message.input ? inputs : outputs) += 1;
        }
    }
    EXPECT_EQ(inputs, 247);
    EXPECT_EQ(outputs, 166);
    EXPECT_EQ(tables.extra[162].cooling_variable, "HEATING_SEASON_ACTIVE");
    EXPECT_EQ(tables.extra[162].cooling_reg, 112);
    // Row 163 has '-' in both of its cooling columns, and its cooling variable comes out as the
    // row's own variable.
    EXPECT_EQ(tables.extra[163].cooling_variable, "HW_SYSTEM_ON");
}

// Each case breaks one file of a copy of the stored tables and names the fault expected.
struct BrokenCase {
    const char* file;
    // Must occur in the stored file; only its first occurrence is replaced. A leading line break
    // ties the text to the start of a row.
    const char* from;
    const char* to;
    const char* problem;
};

class BrokenTables : public ::testing::TestWithParam<BrokenCase> { };

TEST_P(BrokenTables, AreRefusedWithTheLineAndTheProblem)
{
    const BrokenCase& broken = GetParam();
    // The process number keeps test processes running at the same time out of each other's
    // folders.
    const auto dir = std::filesystem::temp_directory_path() / ("boardtables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"board-lists.tsv", "board-messages.tsv", "extra-board-messages.tsv"}) {
        std::ifstream in(DATA + "/" + name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (name == std::string(broken.file)) {
            const auto at = text.find(broken.from);
            // Without this a case whose text is no longer in the file would leave the tables whole
            // and fail later for a misleading reason.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(broken.from).size(), broken.to);
        }
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the reader opens it.
        std::ofstream(dir / name) << text;
    }
    BoardTables tables;
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadBoardTables(
        dir / "board-lists.tsv", dir / "board-messages.tsv", dir / "extra-board-messages.tsv", tables, errors));
    // Removed before the errors are checked, so that a failed check there does not leave the
    // folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, since one fault may lead to others after it.
    EXPECT_NE(errors.front().find(broken.problem), std::string::npos) << errors.front();
}

// Rows are counted as well as checked one by one: taking out the row for 163 leaves sound rows,
// but one fewer than the 164 expected.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTables,
    ::testing::Values(BrokenCase {"board-lists.tsv", "\n1\t3\t0\t", "\n1\t7\t0\t", "unknown board type 7"},
        BrokenCase {"board-lists.tsv", "\n2\t65\t", "\n3\t65\t", "out of order"},
        BrokenCase {"board-messages.tsv", "\n0\tin\t2047\tIOBK27_VERSION\n",
            "\n0\tout\t2047\tIOBK27_VERSION\n0\tin\t9\tX\n", "an input after the outputs"},
        BrokenCase {
            "board-messages.tsv", "0\tin\t0\tSENSORS_E11_T1", "0\tsideways\t0\tSENSORS_E11_T1", "not a direction"},
        BrokenCase {"board-messages.tsv", "0\tin\t1\t", "0\tin\t4096\t", "not a number in 0..4095"},
        BrokenCase {
            "extra-board-messages.tsv", "\n163\t113\tHW_SYSTEM_ON\tout\tout\t-\t-\n", "\n", "expected 164 rows"},
        BrokenCase {"extra-board-messages.tsv", "HW_SYSTEM_ON\tout\tout\t-\t-", "HW_SYSTEM_ON\tout\tout\t-",
            "expected 7 columns"},
        // An empty last field is a field of its own: the row's cooling entry is half given, not a column short.
        BrokenCase {"extra-board-messages.tsv", "HW_SYSTEM_ON\tout\tout\t-\t-", "HW_SYSTEM_ON\tout\tout\t112\t",
            "extra-board-messages.tsv:169: '' is not a variable name"},
        // Without its header line the first message of list 0 would be taken for one.
        BrokenCase {"board-messages.tsv", "list\tdirection\tregister\tvariable\n", "",
            "board-messages.tsv:3: expected the header line 'list direction register variable'"},
        BrokenCase {"board-lists.tsv", "list\ttype\tnode\tpresence\n", "list\ttype\tnode\tpresence\r\n",
            "board-lists.tsv:4: the line ends in CR LF"},
        BrokenCase {"board-lists.tsv", "\n5\t", "\nlist\ttype\tnode\tpresence\n5\t",
            "board-lists.tsv:10: a header line among the rows (the header is line 4)"}));

TEST(BoardTables, AFolderInPlaceOfAFileIsOneError)
{
    BoardTables tables;
    std::vector<std::string> errors;
    EXPECT_FALSE(
        ReadBoardTables(DATA, DATA + "/board-messages.tsv", DATA + "/extra-board-messages.tsv", tables, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), DATA + ": is a folder, not a file");
    // The folder must not also be reported as a table without rows or a header.
    EXPECT_EQ(errors.size(), 1u) << errors.back();
}

}  // namespace
