// The brand a start takes, and the notice of a brand chosen in the menu.
#include "hostcore/brand_choice.h"

#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable.h"
#include "firmware.h"

namespace {

// The brand the stored settings belong to, -1 when they hold none. The loaded images are what
// the program writes back as it closes, and what its next start reads.
int StoredSettingsBrand()
{
    if (!EXTEEPROM_IsOpen()) {
        return VARIABLE_StoredBrand();
    }
    return SYSVAR_IsEepromLayoutValid() && SYSVAR_HasEepromSlot(ID_UI_BRAND) ? SYSVAR_Read(ID_UI_BRAND) : -1;
}

QString Caption(int brand)
{
    for (const BrandItem& item : BRAND_ITEMS) {
        if (item.brand == brand) {
            return QString::fromUtf8(item.caption);
        }
    }
    return QString::number(brand);
}

}  // namespace

StartBrand BrandAtStart(int standardBrand)
{
    const int stored = StoredSettingsBrand();
    if (stored != BRAND_NONE && VALUECODES_Contain(BRAND_CODES, stored)) {
        return {stored, true};
    }
    return {standardBrand, false};
}

std::optional<QString> BrandChoiceNotice(int before, int chosen, StartBrand start)
{
    if (chosen == before) {
        return std::nullopt;
    }
    const QString whose = start.ofStoredSettings ? QStringLiteral("the stored settings")
                                                 : QStringLiteral("the standard set-up");
    if (chosen == start.brand) {
        return QStringLiteral("The controller has the brand %1 again, that of %2: no other brand waits for its "
                              "next power-up.")
            .arg(Caption(chosen), whose);
    }
    return QStringLiteral("The controller has the brand %1 now. At its next power-up (the mains switch) it replaces "
                          "every setting with the factory settings of %1 and keeps the present ones aside. If the "
                          "program is closed before then, it starts again with %2, the brand of %3.")
        .arg(Caption(chosen), Caption(start.brand), whose);
}
