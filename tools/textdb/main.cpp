// orvo-textdb: builds the text database from firmware/data/texts at build time.
// Usage: orvo-textdb <texts folder> <variable catalogue> <header out> <source out>
#include <cstdio>

#include "text_database.h"

namespace {

// Writes only when the contents change, so that an unchanged database rebuilds nothing.
bool WriteIfChanged(const std::string& path, const std::string& content)
{
    SourceFile old;
    Diagnostics absent;  // a file not there yet is written
    return (ReadSourceFile(path, old, absent) && old.content == content) || WriteWholeFile(path, content);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <texts folder> <variable catalogue> <header out> <source out>\n", argv[0]);
        return 2;
    }
    TextSources sources;
    SourceFile variables;
    Diagnostics diag;
    const bool read = ReadTextFolder(argv[1], sources, diag) && ReadSourceFile(argv[2], variables, diag);
    if (!read) {
        for (const std::string& error : diag.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::fprintf(stderr, "orvo-textdb: cannot read the sources in %s and %s\n", argv[1], argv[2]);
        return 1;
    }
    sources.variables = ReadVariableCatalogue(variables, diag);
    const TextDatabase database = GenerateTextDatabase(sources, diag);
    for (const std::string& error : diag.errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    if (!diag.Ok()) {
        std::fprintf(stderr, "orvo-textdb: %zu errors, no text database written\n", diag.errors.size());
        return 1;
    }
    if (!WriteIfChanged(argv[3], TextIdsHeader(database.names)) ||
        !WriteIfChanged(argv[4], TextImageSource(database.image))) {
        std::fprintf(stderr, "orvo-textdb: cannot write %s or %s\n", argv[3], argv[4]);
        return 1;
    }
    return 0;
}
