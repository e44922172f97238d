// The notice of settings replaced with factory values.
#include "hostcore/settings_notice.h"

// Joins two independent choices, why the settings were replaced and what became of the old ones,
// into one text. Any reason but OtherBrand gets the unreadable-table wording, so a new
// SettingsReplaced value needs its own branch.
QString SettingsReplacementNotice(const SettingsReplacement& replacement)
{
    const QString why = replacement.why == SettingsReplaced::OtherBrand
                            ? QStringLiteral("The stored settings belong to another brand than the controller now has")
                            : QStringLiteral("The EEPROM held no settings table that this program can read");
    const QString kept = replacement.keptCopy.empty()
                             ? QStringLiteral("No copy of the old settings could be kept.")
                             : QStringLiteral("The old settings are kept in %1, beside the EEPROM images.")
                                   .arg(QString::fromStdString(replacement.keptCopy));
    // One call fills both markers, so a "%2" within the kept file's name stays as it is.
    return QStringLiteral("%1, so the controller replaced every setting with its factory value. %2").arg(why, kept);
}
