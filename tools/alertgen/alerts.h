// The alert catalogue (firmware/data/alerts.tsv) as read and validated, and the C++ made of it.
#pragma once

#include <string>
#include <vector>

// One row of the catalogue. An alert has one row, or one row per text it shows by
// configuration; its rows share the ID and the name.
struct AlertRow {
    int line = 0;
    int alert = 0;
    std::string name;       // aID_...
    int text = 0;
    std::string text_name;  // TXT_..., the text's name in texts/ids.tsv
    int category = 0;
    std::string module;
    std::string note;
};

struct AlertCatalogue {
    std::vector<AlertRow> rows;  // in file order, which is ID order
};

constexpr int ALERT_COUNT = 330;
constexpr int ALERT_CATEGORIES = 26;

// The header line of alerts.tsv: its column names, in order.
extern const std::vector<std::string> ALERT_COLUMNS;

// Reads and validates the catalogue against the text names by ID (texts/ids.tsv): IDs 0..329 in
// order, each alert's rows under one aID_ name and with texts of their own, each name for one
// alert, every text an existing one under its TXT_ name, every category 0..25, every row with its
// module. On failure returns false with one "file:line: problem" per fault in `errors`.
bool ReadAlertCatalogue(const std::string& path, const std::vector<std::string>& text_names,
                        AlertCatalogue& catalogue, std::vector<std::string>& errors);

// gen/alert_ids.h: the AlertID enumeration, every alert by its aID_ name.
std::string AlertIdsHeader(const AlertCatalogue& catalogue);
// gen/alert_catalogue.h: the catalogue rows as constants, and the look-ups that give a module an
// alert's row (its text and category) by name.
std::string AlertCatalogueHeader(const AlertCatalogue& catalogue);
// gen/alert_catalogue.cpp: compiles the catalogue header into every firmware build and checks
// it against the alert engine's limits.
std::string AlertCatalogueSource();
