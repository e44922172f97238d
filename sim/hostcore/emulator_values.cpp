// Label texts and typed writes of the emulator windows.
#include "hostcore/emulator_values.h"


#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "hostcore/timer_text.h"
#include "hostcore/typed_number.h"

namespace {

constexpr int kTenths = 10;

QString InBrackets(const QString& text)
{
    return QLatin1Char('(') + text + QLatin1Char(')');
}

QString YesNo(int32_t value)
{
    return value != 0 ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

// "Måndag, varje vecka", "Alla, varannan vecka", ...
QString PeakIntervalText()
{
    static const char* const kDays[] = {"Ingen",  "Måndag", "Tisdag", "Onsdag", "Torsdag",
                                        "Fredag", "Lördag", "Söndag", "Alla"};
    // These endings complete the "var" added below, giving "varje", "varannan", "var tredje" and
    // "var fjärde"; the leading spaces of the last two are part of the text.
    static const char* const kWeeks[] = {"je", "annan", " tredje", " fjärde"};
    const uint8_t day = variable.XDHW_WEEKPROGRAM_DAY;
    const uint8_t week = variable.XDHW_WEEKPROGRAM_WEEK;
    // Days 0 to 8 have a name; a higher value leaves the day empty and the text starts with the
    // comma.
    QString text = day < std::size(kDays) ? QString::fromUtf8(kDays[day]) : QString();
    text += QStringLiteral(", var");
    // Weeks count from 1, so week 2 picks entry 1, "annan". Week 0 or one above 4 adds nothing and
    // the text ends in "var vecka".
    if (week >= 1 && week <= std::size(kWeeks)) {
        text += QString::fromUtf8(kWeeks[week - 1]);
    }
    return text + QStringLiteral(" vecka");
}

}  // namespace

// Only the decimal separator is the locale's: no group separators and a plain minus, so that
// the text reads back as the same number when an edit box shows it.
QString TenthsText(int32_t tenths)
{
    return DecimalText(tenths / static_cast<double>(kTenths));
}

QString EmulatorLabelText(const EmulatorLabel& label)
{
    using Shows = EmulatorLabel::Shows;
    switch (label.shows) {
    case Shows::Tenths:
        return TenthsText(VARIABLE_Get(label.source));
    case Shows::TenthsInBrackets:
        return InBrackets(TenthsText(VARIABLE_Get(label.source)));
    case Shows::Whole:
        return QString::number(VARIABLE_Get(label.source));
    case Shows::WholeInBrackets:
        return InBrackets(QString::number(VARIABLE_Get(label.source)));
    case Shows::YesNo:
        return YesNo(VARIABLE_Get(label.source));
    case Shows::Remaining:
        // Here the source is a timer number, not a variable id.
        return RemainingTimeText(static_cast<uint8_t>(label.source));
    case Shows::DegreeMinutes:
        // Integer division drops the tenths toward zero, so 1259 shows as 125; the limit is shown
        // undivided.
        return QStringLiteral("%1 / %2").arg(variable.HEATING_DEGREE_MINUTE / kTenths).arg(variable.HEATING_DEGREE_MINUTE_MAX);
    case Shows::PeakInterval:
        return PeakIntervalText();
    }
    return {};
}

std::optional<QString> ApplyEmulatorEdit(const EmulatorEdit& edit, const QString& text)
{
    TypedNumberRule form{0, 0, edit.decimals};
    // With scale 10 and decimals accepted, a typed 12.57 becomes 125.7 and is stored as 125.
    form.scale = edit.scale;
    const TypedNumber number = ReadTypedVariable(edit.variable, text, form);
    // Returning here keeps a refused text from reaching VARIABLE_Set.
    if (!number.value) {
        return number.refusal;
    }
    VARIABLE_Set(edit.variable, static_cast<int32_t>(*number.value));
    return std::nullopt;
}
