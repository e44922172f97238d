// Reading and validating the variable and timer catalogues.
#include "catalogue.h"

#include <charconv>
#include <map>
#include <set>

#include "core/crc32.h"
#include "tsv.h"

namespace {

// The third column is the size class, which DescriptorOf packs into two bits, and the fifth is the
// size in bytes by which IDs advance. BOOL and U8 both take one byte, but class 0 marks the truth
// value. The last two columns bound the default, minimum and maximum of a variable.
constexpr VariableType kTypes[] = {
    {"BOOL", "uint8_t", 0, false, 1, 0, 1},
    {"S8", "int8_t", 1, true, 1, -128, 127},
    {"U8", "uint8_t", 1, false, 1, 0, 255},
    {"S16", "int16_t", 2, true, 2, -32768, 32767},
    {"U16", "uint16_t", 2, false, 2, 0, 65535},
    {"S32", "int32_t", 3, true, 4, -2147483648LL, 2147483647LL},
    {"U32", "uint32_t", 3, false, 4, 0, 4294967295LL},
};

// Longest name that fits the database's name-length byte budget (58 with the zero).
constexpr size_t kMaxNameLength = 57;
constexpr int64_t kFirstCaptionText = 35;
constexpr int64_t kLastCaptionText = 3762;

using Row = tsv::Row;

// Keeps a reference to the caller's list, so the problems of both catalogues land in one list in
// the order found. That list must outlive this object.
class Problems {
public:
    Problems(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}
    void Add(int line, const std::string& what) { errors_.push_back(file_ + ":" + std::to_string(line) + ": " + what); }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// The whole text must be one decimal number: "12x", "+5" and " 5" fail. A number outside the range
// returns false but has already been stored in `value`, so callers must go by the result.
bool ParseNumber(const std::string& text, int64_t min, int64_t max, int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && rest == end && !text.empty() && value >= min && value <= max;
}

bool IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so a variable
// may keep it.
const VariableType* FindType(const std::string& name)
{
    for (const VariableType& type : kTypes) {
        if (name == type.name) {
            return &type;
        }
    }
    return nullptr;
}

// One row into a variable; every problem of the row is reported.
bool ParseVariable(const Row& row, Variable& variable, Problems& problems)
{
    const auto& c = row.fields;
    bool ok = true;
    // A failure only clears `ok`, so the columns after it are still checked. The column index
    // picks both the field and the heading named in the message.
    auto number = [&](size_t column, int64_t min, int64_t max, int64_t& value) {
        if (!ParseNumber(c[column], min, max, value)) {
            problems.Add(row.line, VARIABLE_COLUMNS[column] + " '" + c[column] + "' is not a number in " +
                                       std::to_string(min) + ".." + std::to_string(max));
            ok = false;
        }
    };
    int64_t id = 0, decimals = 0, persistent = 0, pair = 0, setting = 0, caption = 0;
    number(0, 0, 0xFFFF, id);
    variable.id = static_cast<uint16_t>(id);
    variable.name = c[1];
    if (!IsValidName(variable.name)) {
        problems.Add(row.line, "name '" + c[1] + "' is empty, too long or not [A-Za-z0-9_]");
        ok = false;
    }
    variable.type = FindType(c[2]);
    // The ranges of the default and the limits come from the type, so the row cannot be checked
    // further without one.
    if (variable.type == nullptr) {
        problems.Add(row.line, "unknown type '" + c[2] + "'");
        return false;
    }
    number(3, 0, 3, decimals);
    number(4, 0, 1, persistent);
    number(5, 0, 15, pair);
    number(6, variable.type->min, variable.type->max, variable.default_value);
    // Limits come as a pair: "-" in both columns means none, while "-" beside a number fails as a
    // malformed number.
    variable.has_limits = c[7] != "-" || c[8] != "-";
    if (variable.has_limits) {
        number(7, variable.type->min, variable.type->max, variable.min);
        number(8, variable.type->min, variable.type->max, variable.max);
        // Compared only while the row is good, since a limit that failed to parse has no
        // meaningful value. Equal limits pass.
        if (ok && variable.min > variable.max) {
            problems.Add(row.line, "minimum above maximum");
            ok = false;
        }
    }
    number(9, 0, 1, setting);
    number(10, kFirstCaptionText, kLastCaptionText, caption);
    variable.decimals = static_cast<uint8_t>(decimals);
    variable.persistent = persistent != 0;
    variable.caption_pair = static_cast<uint8_t>(pair);
    variable.setting = setting != 0;
    variable.caption_text = static_cast<int16_t>(caption);
    if (pair != 0 && variable.type->size_class != 0) {
        problems.Add(row.line, "a caption pair on a variable that is not a truth value");
        ok = false;
    }
    return ok;
}

// The catalogue as a whole: no gaps or overlaps, unique names, caption texts and keys.
void CheckWhole(const Catalogue& catalogue, const std::vector<Row>& rows, const std::vector<Row>& timer_rows,
                Problems& variable_problems, Problems& timer_problems)
{
    std::set<std::string> names;
    std::set<int16_t> captions;
    std::map<uint32_t, std::string> keys;
    // Variables and timers share one key map, so a timer whose CRC equals a variable's is reported
    // at the timer's row. Timer names have no duplicate check of their own; a repeated one is
    // caught here by its equal key.
    auto unique_key = [&](const std::string& name, Problems& problems, int line) {
        const uint32_t key = CRC32_Compute(name.data(), name.size());
        const auto [at, fresh] = keys.emplace(key, name);
        if (!fresh) {
            problems.Add(line, "key of '" + name + "' equals the key of '" + at->second + "'");
        }
    };
    uint32_t next_id = 0;
    for (size_t i = 0; i < catalogue.variables.size(); ++i) {
        const Variable& v = catalogue.variables[i];
        const int line = rows[i].line;
        if (v.id != next_id) {
            variable_problems.Add(line, "ID " + std::to_string(v.id) + " where " + std::to_string(next_id) +
                                            " follows from the sizes before it");
        }
        // IDs are byte offsets without padding: a U8 at 0 and a U16 at 1 put the next variable at
        // 3. Counting on from the row's own ID, not the expected one, reports a gap once instead
        // of at every later row.
        next_id = v.id + v.type->size;
        if (!captions.insert(v.caption_text).second) {
            variable_problems.Add(line, "caption text " + std::to_string(v.caption_text) + " used twice");
        }
        // A repeated name would also repeat its key, so the key is checked only for new names and
        // one mistake gives one message.
        if (!names.insert(v.name).second) {
            variable_problems.Add(line, "duplicate name '" + v.name + "'");
        } else {
            unique_key(v.name, variable_problems, line);
        }
    }
    for (size_t i = 0; i < catalogue.timers.size(); ++i) {
        unique_key(catalogue.timers[i], timer_problems, timer_rows[i].line);
    }
}

}  // namespace

const std::vector<std::string> TIMER_COLUMNS = {"index", "name"};

// Bits 0-1 hold the size class, 2 the sign, 3-4 the decimals, 5 limits, 6 setting, 7 persistent
// and 8-11 the caption pair. The fields stay apart because ParseVariable holds decimals to 3 and
// the pair to 15. A persistent S16 setting with one decimal, limits and no pair gives 2 + 4 + 8 +
// 32 + 64 + 128 = 0xEE.
uint16_t DescriptorOf(const Variable& variable)
{
    return static_cast<uint16_t>(variable.type->size_class | (variable.type->is_signed ? 1u << 2 : 0u) |
                                 (variable.decimals << 3) | (variable.has_limits ? 1u << 5 : 0u) |
                                 (variable.setting ? 1u << 6 : 0u) | (variable.persistent ? 1u << 7 : 0u) |
                                 (variable.caption_pair << 8));
}

// Appends to `catalogue`, which must start empty because timer indexes are checked against its
// size. `errors` must start empty too: an earlier entry skips the final checks and makes the
// result false. After a failure the catalogue may be partly filled.
bool ReadCatalogue(const std::string& variables_path, const std::string& timers_path, Catalogue& catalogue,
                   std::vector<std::string>& errors)
{
    Problems variable_problems(variables_path, errors);
    Problems timer_problems(timers_path, errors);
    tsv::Table variables, timers;
    const size_t before = errors.size();
    const bool variables_read = tsv::Read(variables_path, {VARIABLE_COLUMNS}, variables, errors);
    // An empty table gets this message only when reading it added no complaint.
    if (variables_read && variables.rows.empty() && errors.size() == before) {
        errors.push_back(variables_path + ": holds no variables");
    }
    // Read even when the variables failed, so that one run reports the problems of both files. A
    // timer table without rows is accepted.
    const bool timers_read = tsv::Read(timers_path, {TIMER_COLUMNS}, timers, errors);
    if (!variables_read || !timers_read || variables.rows.empty()) {
        return false;
    }
    const std::vector<Row>& variable_rows = variables.rows;
    const std::vector<Row>& timer_rows = timers.rows;
    // Grows in step with `catalogue.variables`, leaving out refused rows, so that an index finds
    // both a variable and its source line.
    std::vector<Row> parsed_rows;
    for (const Row& row : variable_rows) {
        Variable variable;
        if (ParseVariable(row, variable, variable_problems)) {
            catalogue.variables.push_back(std::move(variable));
            parsed_rows.push_back(row);
        }
    }
    for (const Row& row : timer_rows) {
        int64_t index = 0;
        const std::string& name = row.fields[1];
        if (!ParseNumber(row.fields[0], 0, 254, index) || index != static_cast<int64_t>(catalogue.timers.size())) {
            timer_problems.Add(row.line, "index '" + row.fields[0] + "' is not the row's place in timer order");
        }
        if (!IsValidName(name) || name.rfind("TIMER_", 0) != 0) {
            timer_problems.Add(row.line, "name '" + name + "' is not a TIMER_ name");
        }
        // A bad row is added as well: the expected index still advances, and timers stay aligned
        // with their rows.
        catalogue.timers.push_back(name);
    }
    // Refused variables are missing from the catalogue and would show up as false ID gaps, so the
    // whole is checked only when every row passed.
    if (errors.empty()) {
        CheckWhole(catalogue, parsed_rows, timer_rows, variable_problems, timer_problems);
    }
    return errors.empty();
}
