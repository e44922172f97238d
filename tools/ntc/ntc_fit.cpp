// Dev-time tool: fits a model of the NTC sensor input to the points the sensor table must
// meet and writes the 1,024-entry table as reviewable text.
//
//   ntc_fit <constraints.tsv> <table.tsv>
//
// The input is a 10-bit converter reading an NTC thermistor in a voltage divider. The divider
// turns the count c into the thermistor's resistance relative to the fixed resistor,
// x = (c + a) / (b - c), where a and b take up the converter's offset and full scale; the
// Steinhart-Hart equation 1/T = A + B ln x + C (ln x)^3 gives the temperature. A, B and C
// follow by weighted least squares for given a and b, which a small simplex search picks.
// The fitted curve is then bent through the required rows (the residual at the rows,
// interpolated linearly in between), rounded to tenths, and the rounding of the most
// doubtful counts is settled so that the table has the required number of equal neighbours.
// The tool checks every constraint on the result and writes nothing when one fails.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ntc.h"
#include "tsv.h"

namespace {

struct Constraints {
    std::map<int, int> rows;                   // count -> temperature
    std::vector<std::pair<int, int>> searches; // temperature -> count
    std::vector<int> holds;                    // temperatures the table must hold
    int flats = -1;
};

// One constraint a row: its kind and one or two numbers ("-" where the kind takes one).
std::optional<Constraints> ReadConstraints(const char* path)
{
    tsv::Table table;
    std::vector<std::string> errors;
    tsv::Read(path, {{"constraint", "first", "second"}}, table, errors);
    for (const std::string& error : errors) {
        std::cerr << error << '\n';
    }
    if (!errors.empty()) {
        return std::nullopt;
    }
    Constraints constraints;
    for (const tsv::Row& row : table.rows) {
        const std::string& kind = row[0];
        const bool pair = kind == "row" || kind == "search";
        int first = 0;
        int second = 0;
        if (!tsv::Number(row[1], first) || (pair ? !tsv::Number(row[2], second) : row[2] != "-")) {
            std::cerr << table.Where(row.line) << ": malformed line\n";
            return std::nullopt;
        }
        if (kind == "row" && first >= 0 && first < NTC_TABLE_SIZE) {
            constraints.rows[first] = second;
        } else if (kind == "search") {
            constraints.searches.emplace_back(first, second);
        } else if (kind == "holds") {
            constraints.holds.push_back(first);
        } else if (kind == "flats") {
            constraints.flats = first;
        } else {
            std::cerr << table.Where(row.line) << ": unknown constraint\n";
            return std::nullopt;
        }
    }
    return constraints;
}

struct Model {
    double a = 0.0;
    double b = 0.0;
    std::array<double, 3> sh{};   // A, B, C

    double LogResistance(double count) const { return std::log((count + a) / (b - count)); }
    double Tenths(double count) const
    {
        const double l = LogResistance(count);
        return 10.0 * (1.0 / (sh[0] + sh[1] * l + sh[2] * l * l * l) - 273.15);
    }
};

// Weighted least squares of 1/T over A, B and C; the weight T^4 makes the residual that of T.
bool FitSteinhartHart(Model& model, const std::vector<std::pair<int, int>>& points)
{
    double normal[3][4] = {};
    for (const auto& [count, tenths] : points) {
        const double kelvin = tenths / 10.0 + 273.15;
        const double l = model.LogResistance(count);
        const double basis[3] = {1.0, l, l * l * l};
        const double weight = std::pow(kelvin, 4);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                normal[i][j] += weight * basis[i] * basis[j];
            }
            normal[i][3] += weight * basis[i] / kelvin;
        }
    }
    for (int column = 0; column < 3; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 3; ++row) {
            if (std::fabs(normal[row][column]) > std::fabs(normal[pivot][column])) {
                pivot = row;
            }
        }
        std::swap(normal[column], normal[pivot]);
        if (std::fabs(normal[column][column]) < 1e-300) {
            return false;
        }
        for (int row = 0; row < 3; ++row) {
            if (row == column) {
                continue;
            }
            const double factor = normal[row][column] / normal[column][column];
            for (int k = column; k < 4; ++k) {
                normal[row][k] -= factor * normal[column][k];
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        model.sh[i] = normal[i][3] / normal[i][i];
    }
    return true;
}

double RmsError(double a, double b, const std::vector<std::pair<int, int>>& points, Model* fitted)
{
    if (a <= 0.0 || b <= NTC_TABLE_SIZE - 1 + 0.01) {
        return 1e30;
    }
    Model model{a, b, {}};
    if (!FitSteinhartHart(model, points)) {
        return 1e30;
    }
    double sum = 0.0;
    for (const auto& [count, tenths] : points) {
        const double error = model.Tenths(count) - tenths;
        sum += error * error;
    }
    if (fitted != nullptr) {
        *fitted = model;
    }
    return std::sqrt(sum / points.size());
}

// Nelder-Mead over the converter's offset and full scale.
Model FitModel(const std::vector<std::pair<int, int>>& points)
{
    struct Vertex {
        double a, b, error;
    };
    auto make = [&](double a, double b) { return Vertex{a, b, RmsError(a, b, points, nullptr)}; };
    std::array<Vertex, 3> simplex = {make(0.5, 1024.0), make(5.0, 1024.0), make(0.5, 1034.0)};
    for (int iteration = 0; iteration < 2000; ++iteration) {
        std::sort(simplex.begin(), simplex.end(),
                  [](const Vertex& x, const Vertex& y) { return x.error < y.error; });
        const double ca = (simplex[0].a + simplex[1].a) / 2;
        const double cb = (simplex[0].b + simplex[1].b) / 2;
        const Vertex reflected = make(2 * ca - simplex[2].a, 2 * cb - simplex[2].b);
        if (reflected.error < simplex[0].error) {
            const Vertex expanded = make(3 * ca - 2 * simplex[2].a, 3 * cb - 2 * simplex[2].b);
            simplex[2] = expanded.error < reflected.error ? expanded : reflected;
        } else if (reflected.error < simplex[1].error) {
            simplex[2] = reflected;
        } else {
            const Vertex contracted = make((ca + simplex[2].a) / 2, (cb + simplex[2].b) / 2);
            if (contracted.error < simplex[2].error) {
                simplex[2] = contracted;
            } else {
                for (int i = 1; i < 3; ++i) {
                    simplex[i] = make((simplex[0].a + simplex[i].a) / 2, (simplex[0].b + simplex[i].b) / 2);
                }
            }
        }
    }
    Model model;
    RmsError(simplex[0].a, simplex[0].b, points, &model);
    return model;
}

using Table = std::array<int16_t, NTC_TABLE_SIZE>;

// The model bent through the rows; returns the unrounded curve. Above the sensor's rated
// range, between the bound at count 0 and the first reading row, the table goes on
// linearly instead: there the model climbs far beyond the bound within a few counts.
std::array<double, NTC_TABLE_SIZE> BentCurve(const Model& model, const std::map<int, int>& rows)
{
    std::array<double, NTC_TABLE_SIZE> curve{};
    const auto residual = [&](auto row) { return row->second - model.Tenths(row->first); };
    auto previous = rows.begin();
    for (int count = 0; count < NTC_TABLE_SIZE; ++count) {
        auto next = std::next(previous);
        if (next != rows.end() && next->first <= count) {
            previous = next++;
        }
        if (previous->first == count) {
            curve[count] = previous->second;
            continue;
        }
        if (next == rows.end()) {
            curve[count] = model.Tenths(count) + residual(previous);
            continue;
        }
        const double share = double(count - previous->first) / (next->first - previous->first);
        if (previous->first == 0) {
            curve[count] = previous->second + share * (next->second - previous->second);
        } else {
            curve[count] = model.Tenths(count) + residual(previous) +
                           share * (residual(next) - residual(previous));
        }
    }
    return curve;
}

int CountFlats(const Table& table)
{
    int flats = 0;
    for (int count = 1; count < NTC_TABLE_SIZE; ++count) {
        flats += table[count] == table[count - 1];
    }
    return flats;
}

// Moves one doubtful rounding so that the table gains (direction +1) or loses (-1) one pair
// of equal neighbours; false when no count can be moved.
bool SettleOneRounding(Table& table, const std::array<double, NTC_TABLE_SIZE>& curve,
                       const std::map<int, int>& rows, int direction)
{
    int best = -1;
    double bestDoubt = 1.0;
    for (int count = 1; count + 1 < NTC_TABLE_SIZE; ++count) {
        if (rows.count(count) != 0) {
            continue;
        }
        const int before = table[count - 1] - table[count];
        const int after = table[count] - table[count + 1];
        // Gain: raise the count to its upper neighbour. Lose: lower a count equal to its
        // upper neighbour. Either keeps the table from rising and moves one pair only.
        const bool movable = direction > 0 ? (before == 1 && after >= 1) : (before == 0 && after >= 2);
        if (!movable) {
            continue;
        }
        const double target = table[count] + direction;
        const double doubt = std::fabs(curve[count] - target);
        if (doubt < bestDoubt) {
            bestDoubt = doubt;
            best = count;
        }
    }
    if (best < 0) {
        return false;
    }
    table[best] = static_cast<int16_t>(table[best] + direction);
    return true;
}

std::vector<std::string> Violations(const Table& table, const Constraints& constraints)
{
    std::vector<std::string> violations;
    for (int count = 1; count < NTC_TABLE_SIZE; ++count) {
        if (table[count] > table[count - 1]) {
            violations.push_back("rises at count " + std::to_string(count));
        }
    }
    for (const auto& [count, tenths] : constraints.rows) {
        if (table[count] != tenths) {
            violations.push_back("row " + std::to_string(count) + " holds " + std::to_string(table[count]));
        }
    }
    for (const auto& [tenths, count] : constraints.searches) {
        const int found = NTC_SearchTable(table.data(), static_cast<int16_t>(tenths));
        if (found != count) {
            violations.push_back("search " + std::to_string(tenths) + " finds " + std::to_string(found));
        }
    }
    for (int tenths : constraints.holds) {
        if (table[NTC_SearchTable(table.data(), static_cast<int16_t>(tenths))] != tenths) {
            violations.push_back("does not hold " + std::to_string(tenths));
        }
    }
    if (constraints.flats >= 0 && CountFlats(table) != constraints.flats) {
        violations.push_back(std::to_string(CountFlats(table)) + " equal neighbours");
    }
    return violations;
}

bool WriteTable(const char* path, const Table& table, const Model& model, double rms)
{
    std::ofstream out(path);
    char coefficients[256];
    std::snprintf(coefficients, sizeof coefficients,
                  "# x = (count + %.6f) / (%.6f - count); 1/T = %.9e + %.9e ln x + %.9e (ln x)^3\n"
                  "# fit: %.2f tenths rms over the required rows\n",
                  model.a, model.b, model.sh[0], model.sh[1], model.sh[2], rms);
    out << "# NTC sensor table: converter count and temperature in tenths of a degree Celsius.\n"
           "# Written by tools/ntc/ntc_fit.cpp from ntc_constraints.tsv; do not edit by hand.\n"
        << coefficients << "count\ttemperature\n";
    for (int count = 0; count < NTC_TABLE_SIZE; ++count) {
        out << count << '\t' << table[count] << '\n';
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ntc_fit <constraints.tsv> <table.tsv>\n";
        return 2;
    }
    const std::optional<Constraints> constraints = ReadConstraints(argv[1]);
    if (!constraints) {
        return 1;
    }
    if (constraints->rows.count(0) == 0 || constraints->rows.count(NTC_TABLE_SIZE - 1) == 0) {
        std::cerr << argv[1] << ": the rows must fix both ends of the table\n";
        return 1;
    }
    // Count 0 is the table's upper bound rather than a reading; it stays out of the fit.
    std::vector<std::pair<int, int>> points;
    for (const auto& [count, tenths] : constraints->rows) {
        if (count > 0) {
            points.emplace_back(count, tenths);
        }
    }
    const Model model = FitModel(points);
    const double rms = RmsError(model.a, model.b, points, nullptr);
    std::fprintf(stderr, "a %.4f b %.4f rms %.3f tenths\n", model.a, model.b, rms);

    const auto curve = BentCurve(model, constraints->rows);
    Table table{};
    for (int count = 0; count < NTC_TABLE_SIZE; ++count) {
        table[count] = static_cast<int16_t>(std::lround(curve[count]));
    }
    std::fprintf(stderr, "%d equal neighbours after rounding\n", CountFlats(table));
    while (constraints->flats >= 0 && CountFlats(table) != constraints->flats) {
        const int direction = CountFlats(table) < constraints->flats ? 1 : -1;
        if (!SettleOneRounding(table, curve, constraints->rows, direction)) {
            break;
        }
    }
    const std::vector<std::string> violations = Violations(table, *constraints);
    for (const std::string& violation : violations) {
        std::cerr << "violation: " << violation << '\n';
    }
    if (!violations.empty()) {
        return 1;
    }
    return WriteTable(argv[2], table, model, rms) ? 0 : 1;
}
