// alertgen: checks the alert catalogue against the text IDs and turns it into the firmware's
// alert names (gen/alert_ids.h) and catalogue (gen/alert_catalogue.h, gen/alert_catalogue.cpp).
//   alertgen <alerts.tsv> <texts/ids.tsv> <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "alerts.h"
#include "text_sources.h"

namespace {

// Writes a file only when its contents change, so that an unchanged header rebuilds nothing.
bool WriteIfChanged(const std::string& path, const std::string& content)
{
    SourceFile old;
    Diagnostics absent;  // a file not there yet is written
    return (ReadSourceFile(path, old, absent) && old.content == content) || WriteWholeFile(path, content);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: alertgen <alerts.tsv> <texts/ids.tsv> <output folder>\n");
        return 2;
    }
    Diagnostics diag;
    SourceFile ids;
    std::vector<std::string> text_names;
    if (ReadSourceFile(argv[2], ids, diag)) {
        text_names = ReadIdTable(ids, diag);
    }
    AlertCatalogue catalogue;
    if (diag.Ok()) {
        ReadAlertCatalogue(argv[1], text_names, catalogue, diag.errors);
    }
    if (!diag.Ok()) {
        for (const std::string& error : diag.errors) {
            std::fprintf(stderr, "alertgen: %s\n", error.c_str());
        }
        return 1;
    }
    const std::string folder = argv[3];
    const std::pair<const char*, std::string> files[] = {
        {"alert_ids.h", AlertIdsHeader(catalogue)},
        {"alert_catalogue.h", AlertCatalogueHeader(catalogue)},
        {"alert_catalogue.cpp", AlertCatalogueSource()},
    };
    for (const auto& [file, content] : files) {
        if (!WriteIfChanged(folder + "/" + file, content)) {
            std::fprintf(stderr, "alertgen: cannot write %s/%s\n", folder.c_str(), file);
            return 1;
        }
    }
    return 0;
}
