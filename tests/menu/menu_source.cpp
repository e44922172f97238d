// Menu sources for the tests: names from the catalogues, test texts and caption rows.
#include "menu_source.h"

#include <fstream>
#include <sstream>

#include "catalogue_columns.h"

namespace {

// A file that cannot be opened gives an empty text under its name; no error is raised here.
SourceText ReadData(const std::string& name)
{
    std::ifstream in(std::string(ORVO_DATA_DIR) + "/" + name);
    std::ostringstream content;
    content << in.rdbuf();
    return {name, content.str()};
}

}  // namespace

const MenuNames& CatalogueNames()
{
    // Read on the first call only; later calls return a reference to the same object.
    static const MenuNames names = [] {
        std::vector<std::string> errors;
        const SourceText variables = ReadData("variables.tsv");
        const SourceText commands = ReadData("menu-commands.tsv");
        MenuNames read{ReadNameTable(ReadData("texts/ids.tsv"), TEXT_ID_COLUMNS, errors),
                       ReadNameTable(variables, VARIABLE_COLUMNS, errors),
                       ReadNameTable(commands, COMMAND_COLUMNS, errors), ReadUnlimitedVariables(variables, errors),
                       ReadEditLimits(commands, errors)};
        // One error in any catalogue empties all the names, and the messages are dropped. A test
        // then fails on names its source cannot resolve.
        return errors.empty() ? read : MenuNames{};
    }();
    return names;
}

MenuNames TestNames()
{
    // Works on a copy, so the names added here never reach the shared catalogue.
    MenuNames names = CatalogueNames();
    for (uint16_t i = 0; i < 40; ++i) {
        names.texts["T" + std::to_string(i)] = static_cast<uint16_t>(kFirstTestText + i);
    }
    for (uint16_t n = 0; n < 16; ++n) {
        names.texts["P" + std::to_string(n) + "A"] = static_cast<uint16_t>(3 + 2 * n);
        names.texts["P" + std::to_string(n) + "B"] = static_cast<uint16_t>(4 + 2 * n);
    }
    return names;
}

std::string WithCaptions(const std::string& body)
{
    std::string source;
    for (int n = 0; n < 16; ++n) {
        source += "captions\tP" + std::to_string(n) + "A\tP" + std::to_string(n) + "B\n";
    }
    return source + body;
}

std::string Lines(const std::vector<std::string>& errors)
{
    std::string text;
    // Each message ends with a newline; no errors give an empty text.
    for (const std::string& error : errors) {
        text += error + "\n";
    }
    return text;
}
