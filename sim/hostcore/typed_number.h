// Numbers typed into the developer windows, checked before anything is written: a text that
// is no number, or a number the target cannot hold, is refused with the reason and changes
// nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct TypedNumberRule {
    int64_t minimum;
    int64_t maximum;
    bool decimals = false;     // decimals are accepted ("." or ",") and cut off toward zero
    bool emptyIsZero = false;  // an empty box stands for 0
    int scale = 1;             // the typed number times this is the value (10 for tenths)
};

struct TypedNumber {
    std::optional<int64_t> value;
    QString refusal;  // why there is no value
};

// A refusal of a number outside the rule's range gives the range in what is typed (the
// stored limits divided by the scale), as the windows show values.
TypedNumber ReadTypedNumber(const QString& text, const TypedNumberRule& rule);

// A number as the windows show it: in its shortest form, with the locale's decimal separator.
QString DecimalText(double value);

// The range a system variable's storage holds (a truth value 0..1).
TypedNumberRule VariableStorageRule(uint16_t id);

// The typed value for the variable: read as `form` says, within what its storage holds (the
// form's own range is not used); a refusal names the variable.
TypedNumber ReadTypedVariable(uint16_t id, const QString& text, TypedNumberRule form);
