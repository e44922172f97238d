// The variable catalogue reader: a sound catalogue is read with its descriptors, and each kind
// of inconsistency is rejected with the file line that holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "catalogue.h"

namespace {

const std::string kVariableHeader =
    "# a comment line\nid\tname\ttype\tdecimals\tpersistent\tcaption_pair\tdefault\tmin\tmax\tsetting\tcaption_text\n";
// The IDs run 0, 1, 3 because the two-byte S16 at ID 1 takes IDs 1 and 2. A row added or resized
// here shifts the ID that must follow it, and the expected errors below with it.
const std::vector<std::string> kVariables = {
    "0\tFIRST_SWITCH\tBOOL\t0\t1\t5\t1\t-\t-\t1\t100",
    "1\tSOME_TEMP\tS16\t1\t1\t0\t-80\t-200\t-10\t1\t101",
    "3\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0\t102",
};
const std::string kTimerHeader = "index\tname\n";
const std::vector<std::string> kTimers = {"0\tTIMER_FIRST", "1\tTIMER_SECOND"};

class CatalogueTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty path, Write would
    // put its files in the current directory.
    void SetUp() override { ASSERT_FALSE(temp.path.empty()); }

    // The header must bring its own line end, while each row gets one here. The stream closes on
    // return, so the file is complete before the caller can hand its path to the reader, and an
    // older file of the same name is overwritten.
    std::string Write(const std::string& name, const std::string& header, const std::vector<std::string>& rows)
    {
        const std::string path = (temp.path / name).string();
        std::ofstream out(path);
        out << header;
        for (const std::string& row : rows) {
            out << row << '\n';
        }
        return path;
    }

    // Reads the given rows; the errors, or none.
    std::vector<std::string> Read(const std::vector<std::string>& variables, const std::vector<std::string>& timers)
    {
        std::vector<std::string> errors;
        // The result is left aside because the callers judge by the errors. The two Write calls
        // may run in either order, which does no harm as they write different files.
        ReadCatalogue(Write("variables.tsv", kVariableHeader, variables), Write("timers.tsv", kTimerHeader, timers),
                      catalogue, errors);
        return errors;
    }

    TempFolder temp{"orvo-catalogue"};
    Catalogue catalogue;
};

TEST_F(CatalogueTest, SoundCatalogueIsReadWithItsDescriptors)
{
    ASSERT_EQ(Read(kVariables, kTimers), std::vector<std::string>{});
    // Stops here on a wrong count, since the lines below index the rows.
    ASSERT_EQ(catalogue.variables.size(), 3u);
    // Truth value, persistent, setting, caption pair 5.
    EXPECT_EQ(DescriptorOf(catalogue.variables[0]), 0x05C0);
    // Two bytes, signed, one decimal, limits, setting, persistent.
    EXPECT_EQ(DescriptorOf(catalogue.variables[1]), 0x00EE);
    EXPECT_EQ(catalogue.variables[1].min, -200);
    // A plain U32 sets no flags, so only its size shows, as 3. The two persistent settings above
    // share the bits 0xC0, and the pair number 5 stands in the high byte.
    EXPECT_EQ(DescriptorOf(catalogue.variables[2]), 0x0003);
    EXPECT_EQ(catalogue.timers, (std::vector<std::string>{"TIMER_FIRST", "TIMER_SECOND"}));
}

TEST_F(CatalogueTest, InconsistenciesAreRejected)
{
    struct Case {
        const char* what;
        int row;              // variable row replaced; -1 for a timer row (index 1)
        std::string replacement;
        std::string expected;  // part of the one error reported
    };
    // Each replacement breaks one rule and leaves the rest of the row sound, so one error is due.
    // For example, -40000 lies below the S16 minimum of -32768, text 101 already belongs to
    // SOME_TEMP, and a '-' is accepted as a limit only when both limits have it.
    const Case cases[] = {
        {"gap", 2, "4\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0\t102", "variables.tsv:5: ID 4 where 3 follows"},
        {"overlap", 2, "2\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0\t102", "ID 2 where 3 follows"},
        {"default outside the type", 2, "3\tCOUNTER\tU32\t0\t0\t0\t-1\t-\t-\t0\t102", "default '-1' is not a number"},
        {"limit outside the type", 1, "1\tSOME_TEMP\tS16\t1\t1\t0\t-80\t-40000\t-10\t1\t101", "min '-40000'"},
        {"inverted limits", 1, "1\tSOME_TEMP\tS16\t1\t1\t0\t-80\t-10\t-200\t1\t101", "minimum above maximum"},
        {"one limit only", 1, "1\tSOME_TEMP\tS16\t1\t1\t0\t-80\t-\t-10\t1\t101", "min '-' is not a number"},
        {"duplicate name", 2, "3\tSOME_TEMP\tU32\t0\t0\t0\t0\t-\t-\t0\t102", "duplicate name 'SOME_TEMP'"},
        {"shared caption text", 2, "3\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0\t101", "caption text 101 used twice"},
        {"caption text outside", 2, "3\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0\t34", "caption_text '34'"},
        {"caption pair on a number", 2, "3\tCOUNTER\tU32\t0\t0\t2\t0\t-\t-\t0\t102", "caption pair on a variable"},
        {"unknown type", 2, "3\tCOUNTER\tU24\t0\t0\t0\t0\t-\t-\t0\t102", "unknown type 'U24'"},
        {"name too long", 2, "3\t" + std::string(58, 'N') + "\tU32\t0\t0\t0\t0\t-\t-\t0\t102", "is empty, too long"},
        {"missing column", 2, "3\tCOUNTER\tU32\t0\t0\t0\t0\t-\t-\t0", "expected 11 columns, found 10"},
        {"timer out of order", -1, "5\tTIMER_SECOND", "timers.tsv:3: index '5'"},
        {"timer name", -1, "1\tSECOND", "is not a TIMER_ name"},
        {"timer named like another", -1, "1\tTIMER_FIRST", "key of 'TIMER_FIRST' equals the key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> variables = kVariables;
        std::vector<std::string> timers = kTimers;
        (c.row < 0 ? timers[1] : variables[c.row]) = c.replacement;
        // Each case starts with an empty catalogue, so none depends on what the case before it
        // left behind.
        catalogue = Catalogue{};
        const std::vector<std::string> errors = Read(variables, timers);
        // Must be fatal: errors[0] is read next. It also ends the loop, so the cases after a
        // failing one do not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

// Faults of the file rather than of a variable: each is one error with the file and its line.
TEST_F(CatalogueTest, AnEmptyCatalogueIsRefused)
{
    // The header is written but no row follows it. The whole text is compared, and it names the
    // file without a line number.
    EXPECT_EQ(Read({}, kTimers), std::vector<std::string>{(temp.path / "variables.tsv").string() +
                                                          ": holds no variables"});
}

TEST_F(CatalogueTest, AHeaderAmongTheRowsIsOneError)
{
    std::vector<std::string> variables = kVariables;
    variables.insert(variables.begin() + 1,
                     "id\tname\ttype\tdecimals\tpersistent\tcaption_pair\tdefault\tmin\tmax\tsetting\tcaption_text");
    const std::vector<std::string> errors = Read(variables, kTimers);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("variables.tsv:4: a header line among the rows (the header is line 2)"),
              std::string::npos)
        << errors[0];
}

TEST_F(CatalogueTest, AFileWithoutItsHeaderIsOneError)
{
    std::vector<std::string> errors;
    ReadCatalogue(Write("variables.tsv", "", kVariables), Write("timers.tsv", kTimerHeader, kTimers), catalogue,
                  errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("variables.tsv:1: expected the header line 'id name type"), std::string::npos)
        << errors[0];
}

TEST_F(CatalogueTest, CrLfLineEndsAreOneError)
{
    std::vector<std::string> crlf;
    for (const std::string& row : kTimers) {
        crlf.push_back(row + "\r");
    }
    const std::vector<std::string> errors = Read(kVariables, crlf);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("timers.tsv:2: the line ends in CR LF"), std::string::npos) << errors[0];
}

TEST_F(CatalogueTest, AFolderInPlaceOfAFileIsOneError)
{
    const std::filesystem::path folder = temp.path / "variables.tsv";
    // The folder takes the very name of the variable file, so only the timers go through Write.
    std::filesystem::create_directory(folder);
    std::vector<std::string> errors;
    EXPECT_FALSE(
        ReadCatalogue(folder.string(), Write("timers.tsv", kTimerHeader, kTimers), catalogue, errors));
    EXPECT_EQ(errors, std::vector<std::string>{folder.string() + ": is a folder, not a file"});
}

TEST_F(CatalogueTest, TheStoredCatalogueIsRead)
{
    std::vector<std::string> errors;
    // The message is evaluated only on failure, so front() is not called on the empty list of a
    // successful read.
    ASSERT_TRUE(ReadCatalogue(std::string(ORVO_DATA_DIR) + "/variables.tsv", std::string(ORVO_DATA_DIR) + "/timers.tsv",
                              catalogue, errors))
        << errors.front();
    // Exact counts of the stored files: adding or removing a variable or a timer means changing
    // them here.
    EXPECT_EQ(catalogue.variables.size(), 1651u);
    EXPECT_EQ(catalogue.timers.size(), 126u);
}

}  // namespace
