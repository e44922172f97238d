// Reading and checking typed numbers.
#include "hostcore/typed_number.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "core/sysvar/sysvar.h"

namespace {

// Either decimal separator, whatever the locale: "12,5" and "12.5" are the same number.
std::optional<double> ReadDecimal(QString text, int scale)
{
    bool ok = false;
    // The text is this function's own copy, so the caller's stays as typed for the refusal. At
    // scale 10, "12,57" becomes 125.7 and is cut to 125.
    const double value = QLocale::c().toDouble(text.replace(QLatin1Char(','), QLatin1Char('.')), &ok) * scale;
    // A NaN must stop here: it would pass both range comparisons in ReadTypedNumber.
    return ok && std::isfinite(value) ? std::optional<double>(std::trunc(value)) : std::nullopt;
}

// Takes base 10 digits only: "12.5" and a number beyond 64 bits both give nothing.
std::optional<double> ReadWhole(const QString& text, int scale)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // Converted before it is scaled, so that the product cannot overflow an integer.
    return ok ? std::optional<double>(static_cast<double>(value) * scale) : std::nullopt;
}

// Undoes the scale for the refusal text: a limit of 255 at scale 10 reads 25.5.
QString TypedLimit(int64_t limit, int scale)
{
    return scale == 1 ? QString::number(limit) : DecimalText(static_cast<double>(limit) / scale);
}

TypedNumber Refused(QString reason)
{
    return {std::nullopt, std::move(reason)};
}

}  // namespace

TypedNumber ReadTypedNumber(const QString& typed, const TypedNumberRule& rule)
{
    const QString text = typed.trimmed();
    // Without emptyIsZero an empty text goes on to the reader and is refused as no number.
    if (text.isEmpty() && rule.emptyIsZero) {
        return {0, {}};
    }
    const std::optional<double> number = rule.decimals ? ReadDecimal(text, rule.scale) : ReadWhole(text, rule.scale);
    if (!number) {
        return Refused(QStringLiteral("\"%1\" is not a %2").arg(text, rule.decimals ? QStringLiteral("number")
                                                                                      : QStringLiteral("whole number")));
    }
    // Checks the scaled value, and before the cast below, since converting a double that int64_t
    // cannot hold is undefined.
    if (*number < static_cast<double>(rule.minimum) || *number > static_cast<double>(rule.maximum)) {
        return Refused(QStringLiteral("%1 is outside %2..%3")
                           .arg(text, TypedLimit(rule.minimum, rule.scale), TypedLimit(rule.maximum, rule.scale)));
    }
    return {static_cast<int64_t>(*number), {}};
}

QString DecimalText(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // QString::number writes a point in every locale, so only a comma locale needs the swap.
    if (QLocale().decimalPoint() == QStringLiteral(",")) {
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return text;
}

TypedNumber ReadTypedVariable(uint16_t id, const QString& text, TypedNumberRule form)
{
    const TypedNumberRule storage = VariableStorageRule(id);
    // Only the limits are replaced; decimals, emptyIsZero and scale stay as the caller set them.
    form.minimum = storage.minimum;
    form.maximum = storage.maximum;
    TypedNumber number = ReadTypedNumber(text, form);
    if (!number.value) {
        char name[SYSVAR_NAME_SIZE];
        SYSVAR_GetName(id, name);
        number.refusal = QStringLiteral("%1: %2").arg(QString::fromLatin1(name), number.refusal);
    }
    return number;
}

TypedNumberRule VariableStorageRule(uint16_t id)
{
    switch (SYSVAR_GetType(id)) {
    case SYSVAR_TYPE_BOOL:
        return {0, 1};
    case SYSVAR_TYPE_S8:
        return {std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()};
    case SYSVAR_TYPE_U8:
        return {0, std::numeric_limits<uint8_t>::max()};
    case SYSVAR_TYPE_S16:
        return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case SYSVAR_TYPE_U16:
        return {0, std::numeric_limits<uint16_t>::max()};
    case SYSVAR_TYPE_S32:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // A type without a case of its own gets the full unsigned 32-bit range.
    default:
        return {0, std::numeric_limits<uint32_t>::max()};
    }
}
