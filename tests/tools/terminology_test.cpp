// One thing, one term: in each language the translations use the rendering chosen for a thing,
// never a variant that once stood beside it or one that misleads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "languages.h"
#include "po_reader.h"
#include "text_rules.h"
#include "text_sources.h"

namespace {

struct Term {
    const char* language;  // the PO file's base name
    const char* chosen;    // the rendering, found in at least one translation
    const char* variants;  // what no translation may use: an ECMAScript pattern over UTF-8 bytes, so
                           // letters beyond ASCII stand in groups such as (Д|д), never in brackets
    const char* contexts = "";  // the texts it covers, a pattern over their TXT_ names; all when empty
};

constexpr Term kTerms[] = {
    // "secondary" is written out wherever its abbreviation would read as seconds
    {"en", "secondary", "(^| )sec\\."},
    {"sv", "tillskott", "(T|t)illsats"},  // additional heat
    {"sv", "sekundär", "(^| )sek\\."},
    {"sv", "Semesterstart", "Semester (start|slut)"},  // one word
    {"de", "Zusatzheizung", "Zuheiz"},
    {"de", "Heizwasser", "Heizungswasser"},
    {"de", "Kurbelwannenheizung", "Ölsumpfheizung"},
    {"de", "Blockierschutz", "Probelauf"},  // exercise run: no test run
    {"de", "Enddatum", "Stoppdatum"},       // the date an alarm cleared: no machine stopped
    {"de", "Pool", "Schwimmbad|\\bBad\\b"},  // a bath is a bathroom
    {"de", "Vorlaufsollwert", "(S|s)oll(?!wert|frequenz)"},
    {"de", "sekundär", "(^| )sek\\."},
    {"fr", "ambiance", "(P|p)ièce"},        // room
    {"fr", "rafraîchissement", "refroid\\."},
    {"fr", "Date de fin", "Date d'arrêt"},
    {"fr", "ECS", "(E|e)au chaude"},  // hot water
    {"fr", "fluide caloporteur", "(^|[^e] )(C|c)aloporteur"},
    {"fr", "extrémité froide", "(C|c)ourbe de chauffe (fin|pied)|fin de courbe"},  // the curve's cold end
    {"fr", "secondaire", "(^| )sec\\."},
    {"fr", "Jour de la semaine", "^Jour\\\\"},  // the weekday's row: a bare "Jour" names no day
    {"it", "Data fine", "Data arresto"},
    {"it", "ACS", "(A|a)cqua calda"},
    {"it", "estremo freddo", "(C|c)urva climatica (fine|inizio)|fine curva"},
    {"it", "secondario", "(^| )sec\\."},
    {"it", "risparmio", "(E|e)conomia"},  // economy mode: not economics
    {"it", "Giorno della settimana", "^Giorno\\\\"},  // the weekday's row
    {"ru", "оттайки", "(О|о)ттаив"},  // defrost
    // additional heat; "доп." stands only before its noun (or as the extra of extra hot water)
    {"ru", "доп. нагрев", "(Д|д)оп\\.(?! (нагр|ГВС))|(^| )(Д|д)огрев"},
    {"ru", "Дата окончания", "Дата остановки"},
    {"ru", "комн. датчика", "T5 комнатный"},
    {"ru", "комн.", "(П|п)омещ|(^| )пом\\."},  // room
    {"ru", "ГВС", "(Г|г)оряч(ая|ей|ую) вод"},
    {"ru", "установлено", "(^| )уст\\."},  // installed: "уст." reads as setpoint
    {"ru", "Стоп G71", "останавл\\."},
    {"pl", "Antyblokada", "Przebieg testowy"},
    {"pl", "nisk. ciśn.", "\\bNC\\b"},  // low pressure: "NC" reads as normally closed
    {"pl", "Data końca", "Data zatrzymania"},
    {"pl", "CWU", "(C|c)\\.w\\.u\\.|(C|c)iepł(a|ej|ą) wod"},
    // setpoint: "zadana" only after "wart." or "wartość", never on its own
    {"pl", "wart. zad", "Nastaw|(^|[^t]\\. |[^.i] )(Z|z)adan"},
    {"pl", "czujnika pokojowego", "T5 pokojowy"},
    {"pl", "Program pokojowy", "(P|p)omieszcz"},  // room
    {"pl", "na wyjściu", "zynnik( grzewczy)? w(yj|ej)ście"},
    {"pl", "zimny koniec", "(K|k)rzywa grzewcza: (koniec|początek)|końca krzywej"},
    {"pl", "dogrz. miesz.", "\\+ mieszacz"},  // mixed additional heat, not a bare mixer
    // the hot-water economy mode is "úsporný", the room's setback "útlum"
    {"cs", "Úsporný", "(Ú|ú)tlum", "ECONOMY"},
    {"cs", "útlum", "(Ú|ú)sporn", "TIMEPROGRAMMED"},
    {"cs", "TUV", "(T|t)epl(á|é|ou) vod|\\bTV\\b"},  // hot water; "TV" reads as television
    {"cs", "Datum konce", "Datum zastavení"},
    {"cs", "prostor", "(M|m)ístnost|(M|m)íst\\."},  // room
    {"cs", "Topná voda", "(T|t)eplonosn"},
    {"cs", "pož. ", "(Ž|ž)ádan"},  // setpoint: "požadovaná", abbreviated "pož."
    {"cs", "studený konec", "(T|t)opná křivka: (konec|počátek)|konce křivky"},
    {"cs", "sekundární", "(^| )sek\\."},
};

const Term* TermOf(const std::string& language, const std::string& chosen)
{
    const auto found = std::find_if(std::begin(kTerms), std::end(kTerms), [&](const Term& term) {
        return term.language == language && term.chosen == chosen;
    });
    return found == std::end(kTerms) ? nullptr : found;
}

bool UsesVariant(const Term& term, const std::string& text)
{
    return std::regex_search(text, std::regex(term.variants));
}

// The translations of the stored PO file of a language.
std::vector<PoEntry> StoredTranslations(const std::string& language)
{
    Diagnostics diag;
    SourceFile file;
    std::vector<PoEntry> entries;
    if (ReadSourceFile(std::string(ORVO_DATA_DIR) + "/texts/" + language + ".po", file, diag)) {
        entries = ReadPo(file.content, file.name, diag);
    }
    EXPECT_TRUE(diag.Ok()) << diag.errors.front();
    return entries;
}

TEST(Terminology, EachLanguageRendersEachTermOneWay)
{
    std::map<std::string, std::vector<PoEntry>> translations;
    for (const Term& term : kTerms) {
        auto found = translations.find(term.language);
        if (found == translations.end()) {
            found = translations.emplace(term.language, StoredTranslations(term.language)).first;
        }
        const std::regex variants(term.variants);
        const std::regex contexts(term.contexts);
        bool chosenUsed = false;
        for (const PoEntry& entry : found->second) {
            if (!std::regex_search(entry.context, contexts)) {
                continue;
            }
            EXPECT_FALSE(std::regex_search(entry.msgstr, variants))
                << term.language << " " << entry.context << " \"" << entry.msgstr << "\" is not \"" << term.chosen
                << "\"";
            chosenUsed = chosenUsed || entry.msgstr.find(term.chosen) != std::string::npos;
        }
        EXPECT_TRUE(chosenUsed) << term.language << ": no translation says \"" << term.chosen << "\"";
    }
}

// The rows that repeat one setting or reading for each heat pump E21 to E24 carry one name in every
// language, the unit's name aside.
TEST(Terminology, HeatPumpRowsOfOneKindShareTheirName)
{
    const std::regex unit("E2[1-4]");
    for (const LanguageInfo& language : kLanguages) {
        std::map<std::string, std::pair<std::string, std::string>> nameOfKind;  // kind -> first row, its name
        for (const PoEntry& entry : StoredTranslations(language.code)) {
            const std::string kind = std::regex_replace(entry.context, unit, "E2x");
            if (kind == entry.context) {
                continue;
            }
            const std::string& text = entry.msgstr.empty() ? entry.msgid : entry.msgstr;
            const std::string name = std::regex_replace(text.substr(0, text.find(kCaptionSeparator)), unit, "E2x");
            const auto [first, inserted] = nameOfKind.emplace(kind, std::make_pair(entry.context, name));
            EXPECT_TRUE(inserted || first->second.second == name)
                << language.code << " " << entry.context << " \"" << name << "\" is not " << first->second.first
                << " \"" << first->second.second << "\"";
        }
    }
}

TEST(Terminology, VariantsAreToldFromTheChosenForms)
{
    struct Case {
        const char* language;
        const char* chosen;
        const char* text;
        bool variant;
    };
    const Case cases[] = {
        {"ru", "доп. нагрев", "Энергия доп.\\r@DYN:76@kWh", true},
        {"ru", "доп. нагрев", "Блок. доп. по T2", true},
        {"ru", "доп. нагрев", "Ограничение догрева", true},
        {"ru", "доп. нагрев", "Энергия доп. нагрева", false},
        {"ru", "доп. нагрев", "Доп. ГВС", false},
        {"ru", "доп. нагрев", "Подогрев картера", false},
        {"pl", "wart. zad", "Zadana zasil. E12", true},
        {"pl", "wart. zad", "Zewn. zadana pokoj.", true},
        {"pl", "wart. zad", "Nastawa pokoju", true},
        {"pl", "wart. zad", "Przesunięcie wart. zadanej CWU", false},
        {"pl", "wart. zad", "Użyj zewn. wartości zadanej", false},
        {"pl", "na wyjściu", "E21 T8 Czynnik wyjście", true},
        {"pl", "na wyjściu", "Korekta E21.T9 czynnik grzewczy wejście", true},
        {"pl", "na wyjściu", "Awaria czujnika E21.T8 czynnika grzewczego na wyjściu", false},
        {"cs", "TUV", "Provoz TV", true},
        {"cs", "TUV", "Program teplé vody", true},
        {"cs", "TUV", "Topná voda výstup", false},
        {"fr", "rafraîchissement", "Ventilateur de refroidissement", false},
        {"fr", "fluide caloporteur", "Correction E21.T8 caloporteur sortie", true},
        {"fr", "fluide caloporteur", "T8 Fluide caloporteur sortie", false},
        {"de", "Vorlaufsollwert", "Vorlaufsoll E12", true},
        {"de", "Vorlaufsollwert", "Verdichter erreicht die Sollfrequenz nicht", false},
        {"de", "Vorlaufsollwert", "Raumsollwert Ext. 1", false},
        {"de", "Pool", "Verz. Zusatzheizung Bad", true},
        {"ru", "комн.", "Уставка пом. Ext. 1", true},
        {"ru", "комн.", "Программа помещ.", true},
        {"ru", "комн.", "Комн. уставка Ext. 1", false},
        {"pl", "CWU", "T3 Ciepła woda", true},
        {"pl", "CWU", "Pompa ciepła E21", false},
        {"cs", "prostor", "Žádaná míst. Ext. 1", true},
        {"fr", "Jour de la semaine", "Jour\\r@DYN:357@", true},
        {"fr", "Jour de la semaine", "Jour du dégommage\\r@DYN:267@", false},
        {"cs", "Úsporný", "Teplota startu TUV útlum E21", true},
        {"cs", "útlum", "Úsporný", true},
        {"en", "secondary", "Cooling delay sec.", true},
        {"en", "secondary", "Flow sensor", false},
    };
    for (const Case& c : cases) {
        const Term* term = TermOf(c.language, c.chosen);
        ASSERT_NE(term, nullptr) << c.language << " " << c.chosen;
        EXPECT_EQ(UsesVariant(*term, c.text), c.variant) << c.language << " " << c.text;
    }
}

}  // namespace
