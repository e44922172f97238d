// The alert catalogue generator: the stored catalogue agrees with the text IDs and gives every
// named alert the firmware code uses its number; each kind of fault is refused with its line; the emitted
// C++ names every alert once and keeps both rows of an alert with a text per configuration.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "alerts.h"
#include "text_sources.h"

namespace {

// Tests the alert catalogue's reader and emitters on two kinds of input: the stored data files,
// and small catalogues written to a temporary folder. For the stored files StoredTextNames
// supplies the text names that ReadAlertCatalogue checks each row against; the small ones use
// FewTextNames. The fixture's Read writes a header and rows to a file and reads them into the
// shared catalogue member, which the tests then inspect or pass to the emitters. kRows is the
// sound catalogue from which each fault case departs by one row, so it must itself read without
// errors.
const std::string DATA = ORVO_DATA_DIR;

// Returns the text names in the form ReadAlertCatalogue takes them. A failed read is recorded by
// EXPECT, which does not stop the caller: the list comes back as far as it was filled, empty if
// the file could not be read.
std::vector<std::string> StoredTextNames()
{
    Diagnostics diag;
    SourceFile ids;
    std::vector<std::string> names;
    if (ReadSourceFile(DATA + "/texts/ids.tsv", ids, diag)) {
        names = ReadIdTable(ids, diag);
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // the empty error list of a good read.
    EXPECT_TRUE(diag.Ok()) << diag.errors.front();
    return names;
}

TEST(AlertCatalogue, TheStoredCatalogueAgreesWithTheTexts)
{
    AlertCatalogue catalogue;
    std::vector<std::string> errors;
    // ASSERT, since the lookups below mean nothing on a catalogue that was not read.
    ASSERT_TRUE(ReadAlertCatalogue(DATA + "/alerts.tsv", StoredTextNames(), catalogue, errors)) << errors.front();

    // Two views of the rows: the number by alert name, and the text names by alert number in the
    // order of the file. An alert with two texts has two rows, so it keeps one entry in ids and
    // gets two in texts.
    std::map<std::string, int> ids;
    std::map<int, std::vector<std::string>> texts;
    for (const AlertRow& row : catalogue.rows) {
        ids[row.name] = row.alert;
        texts[row.alert].push_back(row.text_name);
        // Categories count from A as 0, so 12 is M and 25 is Z, as the emitted names in the last
        // test show.
        if (row.module == "communication") {
            EXPECT_TRUE(row.category == 12 || row.category == 25) << row.name;
        }
    }
    // The names the Parts give keep their numbers.
    const std::map<std::string, int> named = {
        {"aID_SENSOR_GT1_LOW_ERROR", 0}, {"aID_SENSOR_GT1_HIGH_ERROR", 1}, {"aID_SENSOR_GT2_LOW_ERROR", 2},
        {"aID_SENSOR_GT2_HIGH_ERROR", 3}, {"aID_SENSOR_GT3_LOW_ERROR", 4}, {"aID_SENSOR_GT3_HIGH_ERROR", 5},
        {"aID_SENSOR_GT5_LOW_ERROR", 6}, {"aID_SENSOR_GT5_HIGH_ERROR", 7}, {"aID_SENSOR_GT6_LOW_ERROR", 8},
        {"aID_SENSOR_GT6_HIGH_ERROR", 9}, {"aID_SENSOR_GT8_LOW_ERROR", 12}, {"aID_SENSOR_GT8_HIGH_ERROR", 13},
        {"aID_SENSOR_GT9_LOW_ERROR", 16}, {"aID_SENSOR_GT9_HIGH_ERROR", 17}, {"aID_SENSOR_GT10_LOW_ERROR", 20},
        {"aID_SENSOR_GT10_HIGH_ERROR", 21}, {"aID_SENSOR_GT11_LOW_ERROR", 24}, {"aID_SENSOR_GT11_HIGH_ERROR", 25},
        {"aID_SENSOR_GT12_LOW_ERROR", 28}, {"aID_SENSOR_GT12_HIGH_ERROR", 29}, {"aID_SENSOR_GT71_1_HIGH_ERROR", 34},
        {"aID_SENSOR_GT71_1_LOW_ERROR", 35}, {"aID_HIGH_T8_ERROR", 63}, {"aID_HIGH_T8_T9_DELTA_WARNING", 65},
        {"aID_HIGH_Tf_ERROR", 80}, {"aID_HIGH_T6_ERROR", 99}, {"aID_HIGH_T6_2_ERROR", 100},
        {"aID_FOURWAYVALVE_DELTA_ERROR", 111}, {"aID_FOURWAYVALVE_DELTA_ERROR_2", 112},
        {"aID_ADDITIONAL_HIGH_T8", 115}, {"aID_ADDITIONAL_HIGH_T8_2", 116}, {"aID_HIGH_T8_T9_2_DELTA_WARNING", 138},
        {"aID_HIGH_T10_T11_DELTA_ERROR", 140}, {"aID_HIGH_T10_T11_2_DELTA_ERROR", 141},
        {"aID_SCREED_DRYING_SETPOINT_ERROR", 142}, {"aID_TOO_MANY_GT8_HIGH_WARNINGS", 149},
        {"aID_E23_HIGH_T8_ERROR", 225}, {"aID_E24_HIGH_T8_ERROR", 226}, {"aID_E23_TOO_MANY_T8_HIGH_WARNINGS", 229},
        {"aID_E24_TOO_MANY_T8_HIGH_WARNINGS", 230}};
    for (const auto& [name, id] : named) {
        // The count comes first because ids[name] would insert a missing name with the number 0.
        // For aID_SENSOR_GT1_LOW_ERROR, whose number is 0, the comparison below would then pass
        // without the row.
        ASSERT_EQ(ids.count(name), 1u) << name;
        EXPECT_EQ(ids[name], id) << name;
    }
    // The base boards' connection alerts show one text or another by configuration.
    EXPECT_EQ(texts[84], (std::vector<std::string>{"TXT_ALERT_CONNECTION_VYR", "TXT_ALERT_CONNECTION_OUTDOOR_VYR"}));
    // The comparison includes the order of the rows, so swapping an alert's two rows in the file
    // fails here. Alerts 84 and 85 share their outdoor text: a text may serve several alerts, but
    // appear only once within one.
    EXPECT_EQ(texts[85],
              (std::vector<std::string>{"TXT_ALERT_CONNECTION_VYR_2", "TXT_ALERT_CONNECTION_OUTDOOR_VYR"}));
    EXPECT_EQ(texts[81], std::vector<std::string>{"TXT_ALERT_UNKNOWN_BOARD"});
}

// Text names by ID for the small catalogues below: TXT_T<id>, ten of them.
std::vector<std::string> FewTextNames()
{
    std::vector<std::string> names;
    // A name's position is its ID. Ten names give IDs 0 to 9, and as 0 is refused, the messages
    // below speak of 1..9.
    for (int id = 0; id < 10; ++id) {
        names.push_back("TXT_T" + std::to_string(id));
    }
    return names;
}

const std::string kHeader = "# alerts\nalert\tname\ttext\ttext_name\tcategory\tmodule\tnote\n";
// The rows cover the edges of what is allowed: alerts 0 and 329, two rows for alert 4, and text 3
// under two alerts. The trailing tab of the first and last row is needed, as it makes the empty
// note a seventh column.
const std::vector<std::string> kRows = {
    "0\taID_FIRST\t1\tTXT_T1\t7\tsensors\t",
    "4\taID_TWO_TEXTS\t2\tTXT_T2\t12\tcommunication\tconfigurations 0-3",
    "4\taID_TWO_TEXTS\t3\tTXT_T3\t12\tcommunication\tconfigurations 4-6",
    "329\taID_LAST\t3\tTXT_T3\t25\tcommunication\t",
};

class AlertCatalogueFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty folder path the
    // catalogue would otherwise be written to the working folder.
    void SetUp() override { ASSERT_FALSE(temp.path.empty()); }

    // Reads the rows under the header; the errors, or none.
    std::vector<std::string> Read(const std::vector<std::string>& rows, const std::string& header = kHeader)
    {
        const std::string path = (temp.path / "alerts.tsv").string();
        std::ofstream out(path);
        out << header;
        for (const std::string& row : rows) {
            out << row << '\n';
        }
        // Closed before the read, as the rows may still be in the stream's buffer until then.
        out.close();
        std::vector<std::string> errors;
        // A test may call Read many times, as the fault cases do; each read starts from an empty
        // catalogue.
        catalogue = AlertCatalogue{};
        const bool ok = ReadAlertCatalogue(path, FewTextNames(), catalogue, errors);
        // Holds the reader to one rule for every input: it returns true exactly when it reports no
        // error.
        EXPECT_EQ(ok, errors.empty());
        return errors;
    }

    // Each test gets its own fixture object and so its own folder, which goes when the fixture is
    // destroyed.
    TempFolder temp{"orvo-alerts"};
    AlertCatalogue catalogue;
};

TEST_F(AlertCatalogueFile, ASoundCatalogueIsRead)
{
    ASSERT_EQ(Read(kRows), std::vector<std::string>{});
    ASSERT_EQ(catalogue.rows.size(), 4u);
    // Row 2 is the second row of alert 4; it is kept beside the first, with its own text and note.
    EXPECT_EQ(catalogue.rows[2].alert, 4);
    EXPECT_EQ(catalogue.rows[2].text, 3);
    EXPECT_EQ(catalogue.rows[2].note, "configurations 4-6");
    EXPECT_EQ(catalogue.rows[3].category, 25);
    EXPECT_EQ(catalogue.rows[3].note, "");
}

TEST_F(AlertCatalogueFile, FaultsAreRefusedWithTheirLine)
{
    struct Case {
        const char* what;
        size_t row;  // replaced
        std::string replacement;
        std::string expected;  // the one error reported
    };
    const Case cases[] = {
        {"alert beyond the engine", 3, "330\taID_LAST\t3\tTXT_T3\t25\tcommunication\t",
         "alerts.tsv:6: alert '330' is not a number in 0..329"},
        {"no name", 0, "0\t\t1\tTXT_T1\t7\tsensors\t",
         "alerts.tsv:3: name '' is not an aID_ name of letters, digits and '_'"},
        {"a name of another kind", 0, "0\tTXT_FIRST\t1\tTXT_T1\t7\tsensors\t",
         "alerts.tsv:3: name 'TXT_FIRST' is not an aID_ name"},
        {"text beyond the texts", 0, "0\taID_FIRST\t10\tTXT_T10\t7\tsensors\t",
         "alerts.tsv:3: text '10' is not a text ID in 1..9"},
        {"text 0, the unregistered mark", 0, "0\taID_FIRST\t0\tTXT_T0\t7\tsensors\t",
         "alerts.tsv:3: text '0' is not a text ID in 1..9"},
        {"text under another name", 0, "0\taID_FIRST\t1\tTXT_T2\t7\tsensors\t",
         "alerts.tsv:3: text 1 is TXT_T1 in ids.tsv, not 'TXT_T2'"},
        {"category beyond Z", 0, "0\taID_FIRST\t1\tTXT_T1\t26\tsensors\t",
         "alerts.tsv:3: category '26' is not a number in 0..25"},
        {"no module", 0, "0\taID_FIRST\t1\tTXT_T1\t7\t\t", "alerts.tsv:3: no module registers the alert"},
        {"a name for two alerts", 3, "329\taID_FIRST\t3\tTXT_T3\t25\tcommunication\t",
         "alerts.tsv:6: aID_FIRST names alert 0 on line 3 already"},
        {"two names for one alert", 2, "4\taID_OTHER\t3\tTXT_T3\t12\tcommunication\t",
         "alerts.tsv:5: alert 4 is aID_TWO_TEXTS on line 4, not aID_OTHER"},
        {"a row out of order", 0, "5\taID_FIRST\t1\tTXT_T1\t7\tsensors\t",
         "alerts.tsv:4: alert 4 after alert 5: the rows go in ID order"},
        {"a text twice for one alert", 2, "4\taID_TWO_TEXTS\t2\tTXT_T2\t12\tcommunication\t",
         "alerts.tsv:5: alert 4 has text 2 in another row already"},
        {"a column short", 3, "329\taID_LAST\t3\tTXT_T3\t25\tcommunication",
         "alerts.tsv:6: expected 7 columns, found 6"},
        {"the header again", 1, "alert\tname\ttext\ttext_name\tcategory\tmodule\tnote",
         "alerts.tsv:4: a header line among the rows (the header is line 2)"},
        {"CR LF", 1, "4\taID_TWO_TEXTS\t2\tTXT_T2\t12\tcommunication\t\r", "alerts.tsv:4: the line ends in CR LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that faults do not add up.
        std::vector<std::string> rows = kRows;
        rows[c.row] = c.replacement;
        const std::vector<std::string> errors = Read(rows);
        // Exactly one error: a refused row must not set off further messages about itself or its
        // neighbours.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // Searched for within the message, because the reader puts the full path of the file in
        // front.
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(AlertCatalogueFile, AFileWithoutRowsOrHeaderIsRefused)
{
    const std::string path = (temp.path / "alerts.tsv").string();
    // The header alone is no catalogue. The message has no line number, since the fault lies in no
    // single line.
    EXPECT_EQ(Read({}), std::vector<std::string>{path + ": holds no alerts"});
    const std::vector<std::string> headless = Read(kRows, "");
    ASSERT_EQ(headless.size(), 1u);
    // rfind with position 0 matches only at the start of the message, so this checks the beginning
    // and leaves the rest of the wording open.
    EXPECT_EQ(headless[0].rfind(path + ":1: expected the header line 'alert name text text_name", 0), 0u)
        << headless[0];
}

TEST_F(AlertCatalogueFile, TheNamesAndTheCatalogueAreEmitted)
{
    ASSERT_EQ(Read(kRows), std::vector<std::string>{});
    const std::string ids = AlertIdsHeader(catalogue);
    // Alert 4 has two rows but must appear once here, as an enumerator cannot be declared twice.
    EXPECT_NE(ids.find("enum AlertID : uint16_t {\n"
                       "    aID_FIRST = 0,\n    aID_TWO_TEXTS = 4,\n    aID_LAST = 329,\n};"),
              std::string::npos)
        << ids;
    const std::string rows = AlertCatalogueHeader(catalogue);
    // Here both rows of alert 4 stay, in file order. The category numbers become letters: 7 gives
    // H, 12 gives M and 25 gives Z.
    EXPECT_NE(rows.find("inline constexpr AlertCatalogueRow ALERT_catalogue[] = {\n"
                        "    {aID_FIRST, TXT_T1, ALERT_CATEGORY_H},\n"
                        "    {aID_TWO_TEXTS, TXT_T2, ALERT_CATEGORY_M},\n"
                        "    {aID_TWO_TEXTS, TXT_T3, ALERT_CATEGORY_M},\n"
                        "    {aID_LAST, TXT_T3, ALERT_CATEGORY_Z},\n};"),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find("consteval AlertCatalogueRow ALERT_Catalogued(AlertID alert, uint16_t text)"),
              std::string::npos);
    EXPECT_NE(AlertCatalogueSource().find("#include \"gen/alert_catalogue.h\""), std::string::npos);
}

}  // namespace
