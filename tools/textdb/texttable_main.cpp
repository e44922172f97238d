// orvo-texttable: writes the review table of the texts (texts.html, texts.csv) at build time.
// Usage: orvo-texttable <texts folder> <output folder>
#include <cstdio>

#include "text_table.h"

// Turns a folder of text sources into the two table files. The ID table is read first because its
// names decide which texts ReadTextTable looks for, and all steps collect their errors in one
// Diagnostics. Output is written only when that holds no errors; the exit code is 2 for wrong
// arguments and 1 for any other failure.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <texts folder> <output folder>\n", argv[0]);
        return 2;
    }
    TextSources sources;
    Diagnostics diag;
    if (!ReadTextFolder(argv[1], sources, diag)) {
        for (const std::string& error : diag.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::fprintf(stderr, "orvo-texttable: cannot read the texts in %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> names = ReadIdTable(sources.idTable, diag);
    const TextTable table = ReadTextTable(std::move(names), sources.languages, diag);
    for (const std::string& error : diag.errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    if (!diag.Ok()) {
        std::fprintf(stderr, "orvo-texttable: %zu errors, no text table written\n", diag.errors.size());
        return 1;
    }
    const std::string folder = argv[2];
    // texts.csv is tried only after texts.html was written, so a failure can leave a new page
    // beside an old CSV.
    if (!WriteWholeFile(folder + "/texts.html", TextTableHtml(table)) ||
        !WriteWholeFile(folder + "/texts.csv", TextTableCsv(table))) {
        std::fprintf(stderr, "orvo-texttable: cannot write texts.html or texts.csv in %s\n", argv[2]);
        return 1;
    }
    return 0;
}
