// The base board's caption sets, one row per label and one column per set.
#include "BigBaseCaptions.h"

#include <iterator>

namespace {

// Columns: the form's own; variants 0 and 2; variant 1; variant 3 at addresses "0", "1", "2"
// and "3"; variants 4, 5, 6, 7 and 8. An empty caption blanks the label.
const char* const CAPTIONS[BIGBASE_LABELS][BIGBASE_CAPTION_SETS] = {
    // Do1_LED (10)
    {"Pump G1", "Pump G1", "Pump G1", "Pump G1", "", "", "", "Vevhusvärmare", "Pump G1", "Pump G1", "", "Pump G1"},
    // Do2_LED (11)
    {"Pump G2", "Pump G2", "Pump G2", "Pump G2", "Pump G2", "Pump G2", "Pump G2", "Fyrvägsventil", "Pump E21.G2",
      "Pump E21.G2", "4vägsventil", "Pump E21.G2"},
    // Do3_LED (13)
    {"Pump G3", "", "Shunt +", "Shunt +", "", "", "", "", "SV1-", "SV1-", "", "SV1-"},
    // Do4_LED (12)
    {"Label_7", "", "Shunt -", "Shunt -", "", "", "", "", "SV1+", "SV1+", "", "SV1+"},
    // Do5_LED (14)
    {"VVC", "Växelventil", "Växelventil", "Växelventil", "Växelventil", "Växelventil", "Växelventil", "",
      "Växelventil Komp.1", "Växelventil Komp.1", "Vevhusvärmare", "Växelventil Komp.1"},
    // Do6_LED (15)
    {"Shunt 1 +", "VVC", "VVC", "VVC", "G7A", "", "G7B", "Värmekabel", "VVC", "VVC", "Värmekabel", "VVC"},
    // Do7_LED (16)
    {"Shunt 1 -", "G3", "G3", "G3", "G3", "G3", "G3", "", "Växelventil Komp.2", "Växelventil Komp.2", "",
      "Växelventil Komp.2"},
    // Do8_LED (17)
    {"Start tillskott", "Summalarm", "Summalarm", "Summalarm", "Summalarm", "", "", "", "Summalarm", "Summalarm", "",
      ""},
    // Do9_LED (18)
    {"El i VV", "Kompressor", "Kompressor", "Kompressor", "Kompressor", "Kompressor", "Kompressor", "Kompressor",
      "Pump E22.G2", "Pump E22.G2", "Kompressor", "Pump E22.G2"},
    // Do10_LED (19)
    {"Kompressor", "", "", "Tillskott tillåt", "", "", "", "", "Tillskott", "Kontaktor 1", "", "Tillskott"},
    // Do11_LED (20)
    {"Summalarm", "Alarm LED", "Alarm LED", "Alarm LED", "Alarm LED", "", "", "", "Alarm LED", "Alarm LED", "",
      "Alarm LED"},
    // Do12_LED (21)
    {"Alarm", "VVB", "VVB", "VVB", "", "", "", "Fläkt", "VVB", "Kontaktor 2", "G3 fläkt", "VVB"},
    // Ao1 (36)
    {"Shunt 1", "", "Shunt SV1", "Shunt SV1", "Tappventilsshunt", "", "", "0-10V Utgång", "", "",
      "G3 fläkthastighet", ""},
    // Di1 (22)
    {"Motorbrytare 1", "MB1", "MB1", "MB1", "MB1", "MB1", "MB1", "MB1", "", "", "MB1", ""},
    // Di2 (23)
    {"Motorbrytare 2", "HP", "HP", "HP", "HP", "HP", "HP", "HP", "", "", "HP", ""},
    // Di3 (24)
    {"Högtryckspressostat", "MB2", "MB2", "MB2", "MB2", "MB2", "MB2", "MB2", "", "", "MB2", ""},
    // Di4 (25)
    {"Lågtryckspressostat", "Extern 1", "Extern 1", "Extern 1", "Extern 1", "Extern 1", "Extern 1", "", "Extern 1",
      "Extern 1", "", "Extern 1"},
    // Di5 (26)
    {"EVU", "Elanod Error", "Elanod Error", "Elanod Error", "", "", "", "", "Elanod Error", "Elanod Error", "",
      "Elanod Error"},
    // Di6 (27)
    {"Extern", "Fasmätare", "Fasmätare", "Fasmätare", "", "", "", "Fasmätare", "", "", "Extern 1", ""},
    // Di7 (28)
    {"Extern", "Extern 2", "Extern 2", "Extern 2", "", "", "", "", "Extern 2", "Extern 2", "", "Extern 2"},
    // Di8 (29)
    {"Larm tillskott", "LP", "LP", "LP", "LP", "LP", "LP", "LP", "", "", "LP", ""},
    // Di9 (30)
    {"Elanod", "Larm tillskott", "Larm tillskott", "Larm tillskott", "", "", "", "", "Larm tillskott",
      "Larm tillskott", "", "Larm tillskott"},
    // Di10 (31)
    {"Elanod", "Larm VVB", "Larm VVB", "Larm VVB", "", "", "", "", "Larm VVB", "Larm VVB", "", "Larm VVB"},
    // Ai1 (0)
    {"Framledning GT1", "Framledning GT1", "Framledning GT1", "Framledning GT1", "E11.T1B retur framl.", "", "", "",
      "Framledning GT1", "Framledning GT1", "", "Framledning GT1"},
    // Ai2 (1)
    {"Utomhus GT2", "Utomhus GT2", "Utomhus GT2", "Utomhus GT2", "E41.T1 framledning", "", "", "", "Utomhus GT2",
      "Utomhus GT2", "", "Utomhus GT2"},
    // Ai3 (2)
    {"Varmvatten GT3", "Varmvatten GT3", "Varmvatten GT3", "Varmvatten GT3", "T3 Varmvatten ber. 2", "", "",
      "Batteri GT12", "Varmvatten GT3", "Varmvatten GT3", "T12 Batteri", "Varmvatten GT3"},
    // Ai4 (3)
    {"Inomhus GT5", "Inomhus GT5", "Inomhus GT5", "Inomhus GT5", "E41.C111.T3 temp", "", "", "", "Inomhus GT5",
      "Inomhus GT5", "", "Inomhus GT5"},
    // Ai5 (4)
    {"Hetgas GT6", "Hetgas GT6", "Hetgas GT6", "Hetgas GT6", "Hetgas GT6", "Hetgas GT6", "Hetgas GT6", "Hetgas GT6",
      "", "", "T6 Hetgas", ""},
    // Ai6 (5)
    {"Värmebärare Ut GT8", "Värmebärare ut GT8", "Värmebärare ut GT8", "Värmebärare ut GT8", "Värmebärare ut GT8",
      "Värmebärare ut GT8", "Värmebärare ut GT8", "", "Värmebärare ut GT8:1", "Värmebärare ut GT8:1", "",
      "Värmebärare ut GT8:1"},
    // Ai7 (6)
    {"Värmebärare In GT9", "Värmebärare in GT9", "Värmebärare in GT9", "Värmebärare in GT9", "Värmebärare in GT9",
      "Värmebärare in GT9", "Värmebärare in GT9", "Värmebärare in GT9", "Värmebärare ut GT8:2",
      "Värmebärare ut GT8:2", "T9 Värmebärare in", "Värmebärare ut GT8:2"},
    // Ai8 (7)
    {"Köldbärare In GT10", "Köldbärare in GT10", "Köldbärare in GT10", "Köldbärare in GT10", "Köldbärare in GT10",
      "Köldbärare in GT10", "Köldbärare in GT10", "Köldbärare in GT10", "", "", "T10 Köldbärare in", ""},
    // Ai9 (8)
    {"Köldbärare Ut GT11", "Köldbärare ut GT11", "Köldbärare ut GT11", "Köldbärare ut GT11", "Köldbärare ut GT11",
      "Köldbärare ut GT11", "Köldbärare ut GT11", "Köldbärare ut GT11", "", "", "T11 Köldbärare ut", ""},
};

// The position of the real-estate entry in BigBaseBoard::VARIANTS. It has to match that list and
// the slot holding -1 in SET_OF_VARIANT.
constexpr int REAL_ESTATE_VARIANT = 3;
// A column of CAPTIONS, not a variant, although both numbers are 3. Columns 3 to 6 belong to the
// real-estate addresses, which is why variant 4 continues at column 7 in SET_OF_VARIANT.
constexpr int FIRST_REAL_ESTATE_SET = 3;
// One column per address from 0 to 3. Another address needs a column after the fourth, and then
// the sets 7 to 11 in SET_OF_VARIANT move up by one. The digit test in BigBaseCaptionSet can tell
// at most ten addresses apart.
constexpr int REAL_ESTATE_ADDRESSES = 4;
// By variant; -1 for the real-estate variant (chosen by address) and for the unknown card.
constexpr int SET_OF_VARIANT[] = {1, 2, 1, -1, 7, 8, 9, 10, 11, -1};

}  // namespace

// Returns a pointer to a string literal, valid for the whole run and not to be freed. An empty
// result can mean a label that the set blanks or an index out of range; the caller cannot tell
// which. Set 0, the form's own captions, can be asked for here but is not a result of
// BigBaseCaptionSet.
const char* BigBaseCaption(int set, int label)
{
    // The array access below checks nothing itself, so both indexes are tested at both ends; the
    // two counts are the first values refused.
    if (set < 0 || set >= BIGBASE_CAPTION_SETS || label < 0 || label >= BIGBASE_LABELS) {
        return "";
    }
    // The label picks the row and the set the column, the reverse of the parameter order. Set 7
    // with label 0 gives "Vevhusvärmare"; swapped, set 0 with label 7 gives "Start tillskott".
    return CAPTIONS[label][set];
}

// Turns a variant number into a column for BigBaseCaption. The address text matters only for the
// real-estate variant. No value comes back for a real-estate address outside the four, for the
// unknown card and for a number outside the list, so the caller must check before using the
// result.
std::optional<int> BigBaseCaptionSet(int item, std::string_view addressText)
{
    // Must be tested before the table lookup: this variant's slot holds -1, which the check
    // further down would turn into no set.
    if (item == REAL_ESTATE_VARIANT) {
        // The size test comes first because the first character of an empty text must not be read.
        // The text is compared as typed and not parsed as a number, so "3" is listed while "4",
        // "03" and "12" are not.
        const bool listed = addressText.size() == 1 && addressText[0] >= '0' &&
                            addressText[0] < '0' + REAL_ESTATE_ADDRESSES;
        // Address "2" gives 3 + '2' - '0' = 5. This relies on the digits having consecutive
        // character codes, which C++ guarantees.
        return listed ? std::optional<int>(FIRST_REAL_ESTATE_SET + addressText[0] - '0') : std::nullopt;
    }
    // The order protects the lookup: SET_OF_VARIANT is read only once both bounds have passed. The
    // size is cast to int so that the comparison with the signed item stays signed. Number 10
    // fails the bound, while 9, the unknown card, is within it and is turned away by its -1.
    if (item < 0 || item >= static_cast<int>(std::size(SET_OF_VARIANT)) || SET_OF_VARIANT[item] < 0) {
        return std::nullopt;
    }
    // Variants 0 and 2 share column 1, variant 1 has column 2, and variant 8 has column 11, the
    // last one.
    return SET_OF_VARIANT[item];
}
