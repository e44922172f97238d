// The main window's menu: its items, the window toggles, brands (and a brand written over the
// bus), languages and Clear EEPROM, each command triggered as the user would.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

#include "core/communication/canid.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "firmware.h"
#include "sim_tests.h"
#include "ui/display.h"
#include "ui/gdd.h"

namespace {

QByteArray Bank(uint8_t bank)
{
    QByteArray bytes(EXTEEPROM_SIZE, 0);
    EXTEEPROM_Read(bank, 0, bytes.data(), EXTEEPROM_SIZE);
    return bytes;
}

const char* const kImages[] = {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"};

// Every stored setting but the brand and the boot counter as "NAME=value": its value as the controller runs
// with it (VARIABLE_Get) or as stored in the image (VARIABLE_GetStoredValue).
QStringList Settings(int32_t (*value)(uint16_t id))
{
    QStringList settings;
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        const bool setting = SYSVAR_FindRecord(id) >= 0 && SYSVAR_IsPersistent(id) &&
                             (SYSVAR_descriptor[id] & SYSVAR_DESC_SETTING) != 0 && id != ID_UI_BRAND &&
                             id != ID_CPU_BOOT_COUNTER;
        if (setting) {
            char name[SYSVAR_NAME_SIZE];
            SYSVAR_GetName(id, name);
            settings << QStringLiteral("%1=%2").arg(QString::fromLatin1(name)).arg(value(id));
        }
    }
    return settings;
}

// The entries of `now` that are not in `before`.
QStringList Changed(const QStringList& before, const QStringList& now)
{
    QStringList changed;
    for (const QString& entry : now) {
        if (!before.contains(entry)) {
            changed << entry;
        }
    }
    return changed;
}

// The start-up shows the language list to choose from before anything else.
bool LanguageListShown()
{
    return std::find(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1, DISPLAY_STATE_LANGUAGE) !=
           DISPLAY_stack + DISPLAY_stack_top + 1;
}

// The controller as an installer leaves it: English, a configuration, a hot-water tank and the
// start-up completed, each stored as the controller's menus store it.
void SetUpAsAnInstaller(uint8_t configuration)
{
    TEXT_SetLanguage(2);
    SYSVAR_Save(ID_LANGUAGE);
    SYSVAR_Save(ID_LANGUAGE_ISO639_1);
    variable.CONFIGURATION = configuration;
    VARIABLE_HandleChange(ID_CONFIGURATION);
    variable.DHW_E41_F31_INSTALLED = 1;
    SYSVAR_Save(ID_DHW_E41_F31_INSTALLED);
    variable.SETUP_COMPLETED = 1;
    VARIABLE_HandleChange(ID_SETUP_COMPLETED);
}

void WriteBrandOverTheBus(uint8_t brand)
{
    COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, ID_UI_BRAND, 0, true) | CANID_DATA_FRAME,
                               &brand, 1);
}

}  // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    QAction* Item(const char* name) { return NamedChild<QAction>(&Window(), name); }
    // The controller switched off and on again, as with the On/Off key.
    void PowerCycle()
    {
        variable.HW_SYSTEM_ON = 0;
        program->Pass();
        variable.HW_SYSTEM_ON = 1;
        program->Pass();
        QCOMPARE(SYSTEM_powered, 1);
    }
    // The program closed, which writes the images, and started again on them.
    void Restart()
    {
        QTemporaryDir kept;
        Window().close();
        for (const char* image : kImages) {
            QVERIFY(QFile::copy(program->PathOf(image), kept.filePath(QString::fromLatin1(image))));
        }
        program.reset();
        program = std::make_unique<StartedProgram>();
        for (const char* image : kImages) {
            QVERIFY(QFile::copy(kept.filePath(QString::fromLatin1(image)), program->PathOf(image)));
        }
        program->Show();
        program->Tick(64);
        program->Pass();
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
    }

    void itemsHaveTheirCaptionsAndShortcuts()
    {
        struct Expected {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
        };
        const Expected items[] = {
            {"Sparadisplaybild1", "&Spara displaybild...", Qt::CTRL | Qt::Key_S},
            {"Sparadisplaybildfrg1", "Spara displaybild (färg)...", Qt::SHIFT | Qt::CTRL | Qt::Key_S},
            {"Exit1", "&Avsluta", {}},
            {"ClearEEPROM1", "Rensa &EEPROM...", Qt::CTRL | Qt::Key_E},
            {"Rad1", "&RAD", Qt::ALT | Qt::Key_1},
            {"OpensVV", "&Varmvatten", Qt::ALT | Qt::Key_2},
            {"Allmnt1", "&Allmänt", Qt::ALT | Qt::Key_3},
            {"Drifttider1", "&Drifttider", Qt::ALT | Qt::Key_4},
            {"Kort2", "Kort", Qt::ALT | Qt::Key_5},
            {"Kommunikation1", "Kommunikation", Qt::ALT | Qt::Key_6},
            {"Demo1", "Halvorn demo", Qt::ALT | Qt::Key_9},
            {"Morvanedemo1", "Morvane demo", Qt::ALT | Qt::Key_0},
            {"UI_Qzo", "Qzo", {}},
            {"UI_Morvane", "Morvane", {}},
            {"UI_Halvorn", "Halvorn", {}},
            {"None2", "None", {}},
            {"ppnakonfiguration1", "Ö&ppna konfiguration...", {}},
            {"Spara1", "&Spara konfiguration...", {}},
            {"VVInverter1", "L/W Inverter", {}},
            {"AWRealestateExternalHeat", "A/W Realestate external heat", {}},
            {"None1", "None", {}},
            {"Extrashunt1", "ZD1/ZD2", Qt::CTRL | Qt::ALT | Qt::Key_1},
            {"RumsgivareSLN317C1", "SLN317C Room sensor", Qt::CTRL | Qt::ALT | Qt::Key_7},
            {"SaveAsStandard", "Använd som standard", {}},
            {"ReloadStandardConf", "Återställ till standard", {}},
        };
        for (const Expected& expected : items) {
            QAction* item = Item(expected.name);
            QCOMPARE(item->text(), QString::fromUtf8(expected.caption));
            QCOMPARE(item->shortcut(), expected.shortcut);
        }
        QVERIFY(Item("N1")->isSeparator());
        QVERIFY(Item("N2")->isSeparator());
        QVERIFY(Item("N3")->isSeparator());
        QStringList windowItems;
        for (const QAction* item : Window().findChild<QMenu*>(QStringLiteral("Windows1"))->actions()) {
            windowItems << item->objectName();
        }
        QCOMPARE(windowItems, QStringList({"Rad1", "OpensVV", "Allmnt1", "Drifttider1", "Kort2", "Kommunikation1", "N4",
                                            "Demo1", "Morvanedemo1"}));
        QVERIFY(Item("N4")->isSeparator());
        QVERIFY(!Item("Spara1")->isEnabled());

        const QStringList menus{QStringLiteral("&Arkiv"), QStringLiteral("&Redigera"), QStringLiteral("&Visa"),
                                QStringLiteral("Konfiguration")};
        QStringList shown;
        for (QAction* menu : Window().findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions()) {
            shown << menu->text();
        }
        QCOMPARE(shown, menus);
    }

    void windowItemsShowAndHideTheirWindows()
    {
        const std::pair<const char*, const char*> toggles[] = {
            {"Rad1", "RADForm"},          {"OpensVV", "VV_Form"},
            {"Allmnt1", "MixForm"},       {"Drifttider1", "DrifttiderForm"},
            {"Kommunikation1", "Communication_Form"}, {"Demo1", "DemoForm"},
            {"Morvanedemo1", "MorvaneDemoForm"}};
        for (const auto& [item, name] : toggles) {
            auto* window = Window().findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(window && !window->isVisible(), name);
            Item(item)->trigger();
            QVERIFY2(window->isVisible(), name);
            Item(item)->trigger();
            QVERIFY2(!window->isVisible(), name);
        }
    }

    void openingAConfigurationDoesNothing()
    {
        const QByteArray before = Bank(1);
        const int brand = variable.UI_BRAND;
        Item("ppnakonfiguration1")->trigger();
        QCOMPARE(Bank(1), before);
        QCOMPARE(int(variable.UI_BRAND), brand);
    }

    // The standard brand's item is marked at the first show. A brand item sets its brand, and
    // the tick timer keeps it there; "None" leaves the brand as it is, and later changes too.
    void theMarkedBrandIsKeptAndNoneLeavesTheBrandAlone()
    {
        QVERIFY(Item("UI_Halvorn")->isChecked());
        struct Case {
            const char* item;
            int brand;
            int afterAnotherWrite;
        };
        const Case cases[] = {{"UI_Qzo", 7, 7}, {"None2", 7, 2}, {"UI_Morvane", 1, 1}, {"UI_Halvorn", 4, 4}};
        for (const Case& c : cases) {
            Item(c.item)->trigger();
            QVERIFY(Item(c.item)->isChecked());
            QCOMPARE(int(variable.UI_BRAND), c.brand);
            variable.UI_BRAND = 2;
            program->Tick(32);
            QCOMPARE(int(variable.UI_BRAND), c.afterAnotherWrite);
        }
    }

    void languagesAreListedInTheirOwnScriptAndChosen()
    {
        auto* menu = Window().findChild<QMenu*>(QStringLiteral("Sprk1"));
        QVERIFY(menu);
        QStringList captions;
        for (QAction* item : menu->actions()) {
            captions << item->text();
            QCOMPARE(item->isChecked(), item->data().toInt() == TEXT_GetLanguageIndex());
        }
        QCOMPARE(captions, QString::fromUtf8("Svenska Deutsch English Français Italiano Русский Polski Čeština")
                               .split(QLatin1Char(' ')));

        const uint16_t latinGlyph = GDD_GlyphOffset(0xC0);
        QAction* russian = menu->actions().at(5);
        russian->trigger();
        QVERIFY(russian->isChecked());
        QCOMPARE(TEXT_GetLanguageIndex(), 5);
        QVERIFY(GDD_GlyphOffset(0xC0) != latinGlyph);  // the font bank follows at once

        QAction* english = menu->actions().at(2);
        english->trigger();
        QCOMPARE(TEXT_GetLanguageIndex(), 2);
        QCOMPARE(GDD_GlyphOffset(0xC0), latinGlyph);

        // The controller's own menu chooses Polish: the mark follows when the submenu opens.
        TEXT_SetLanguage(6);
        menu->popup(QPoint(0, 0));
        QVERIFY(menu->actions().at(6)->isChecked());
        QVERIFY(!english->isChecked());
        menu->hide();
        english->trigger();
    }

    void clearEepromCancelledChangesNothing()
    {
        Window().prompts.AskClearEEPROM = [] { return EepromClearChoice::Nothing; };
        const QByteArray bank1 = Bank(1);
        const QByteArray bank2 = Bank(2);
        Item("ClearEEPROM1")->trigger();
        QCOMPARE(Bank(1), bank1);
        QCOMPARE(Bank(2), bank2);
    }

    // A brand written over the bus lasts only where the straps keep it: with a brand's item
    // marked it is refused and nothing is stored; with "None" marked it is kept. Either way the
    // next power-up keeps every other setting, and the brand is the one read back.
    void aBrandWrittenOverTheBusNeverCostsTheSettings()
    {
        struct Case {
            const char* item;
            uint8_t written;
            int brand;
            QStringList messages;
        };
        const Case cases[] = {
            {"UI_Halvorn", 1, 4,
             {"Message \"Service write refused: UI_BRAND 1 is not the brand the straps give (4).\""}},
            {"None2", 7, 7, {}},
        };
        for (const Case& c : cases) {
            SetUpAsAnInstaller(5);
            PowerCycle();
            program->Tick(3000);  // the controller finds its sensors and stores what it found
            program->Pass(20);
            const QStringList before = Settings(VARIABLE_GetStoredValue);
            const int logged = TestForm->MessageCount;
            Item(c.item)->trigger();

            WriteBrandOverTheBus(c.written);
            program->Pass();
            program->Tick(64);

            QStringList messages;
            for (const std::string& line : TestForm->MessageLinesAfter(logged)) {
                messages << QString::fromStdString(line.substr(0, line.rfind(" from: ")));
            }
            QCOMPARE(messages, c.messages);
            QCOMPARE(int(variable.UI_BRAND), c.brand);
            PowerCycle();
            QCOMPARE(int(variable.UI_BRAND), c.brand);
            QCOMPARE(int(variable.CONFIGURATION), 5);
            QCOMPARE(Changed(before, Settings(VARIABLE_GetStoredValue)), QStringList());
        }
        Item("UI_Halvorn")->trigger();
        PowerCycle();
    }

    // A brand chosen without making it the standard replaces the settings at the next power-up,
    // as the straps of another brand do, and the window tells where the old ones are kept. A
    // restart then keeps the brand and every setting made since.
    void aChosenBrandLastsOverARestartWithItsSettings()
    {
        TakeSettingsNotice(Window());
        Item("UI_Morvane")->trigger();
        PowerCycle();
        const QString told = TakeSettingsNotice(Window());
        const QRegularExpression keptCopy(QStringLiteral("EEPROM1\\.img\\.other-brand(\\.[0-9]+)?"));
        const QString kept = keptCopy.match(told).captured();
        QVERIFY2(told.contains(QStringLiteral("another brand")) && !kept.isEmpty(), qPrintable(told));
        QVERIFY(QFile::exists(program->PathOf(qPrintable(kept))));

        SetUpAsAnInstaller(5);
        variable.EXERCISE_DAY = 6;
        SYSVAR_Save(ID_EXERCISE_DAY);
        PowerCycle();
        program->Tick(3000);  // the controller finds its sensors and stores what it found
        program->Pass(20);
        const QStringList before = Settings(VARIABLE_GetStoredValue);
        Restart();
        QCOMPARE(int(variable.UI_BRAND), 1);
        QVERIFY(Item("UI_Morvane")->isChecked());
        QCOMPARE(Changed(before, Settings(VARIABLE_GetStoredValue)), QStringList());
        QCOMPARE(TakeSettingsNotice(Window()), QString());

        Item("UI_Halvorn")->trigger();
        PowerCycle();
        TakeSettingsNotice(Window());
    }

    // A brand chosen is the controller's at once, but its settings come only at the next
    // power-up: the window says so as it is chosen, and what a restart before then does, which
    // is what a restart then does. Chosen back, the brand of the stored settings leaves nothing
    // waiting: the next power-up replaces nothing.
    void aBrandChosenIsToldToWaitForThePowerUpAndARestartBeforeKeepsTheStoredBrand()
    {
        QVERIFY(Item("UI_Halvorn")->isChecked());
        TakeSettingsNotice(Window());
        Item("UI_Qzo")->trigger();
        const QString told = TakeSettingsNotice(Window());
        for (const char* says : {"brand Qzo now", "next power-up", "factory settings of Qzo",
                                 "starts again with Halvorn, the brand of the stored settings"}) {
            QVERIFY2(told.contains(QLatin1String(says)), qPrintable(told));
        }
        Restart();
        QCOMPARE(int(variable.UI_BRAND), 4);
        QVERIFY(Item("UI_Halvorn")->isChecked());
        QCOMPARE(TakeSettingsNotice(Window()), QString());

        Item("UI_Qzo")->trigger();
        Item("UI_Halvorn")->trigger();
        QVERIFY2(TakeSettingsNotice(Window()).endsWith(QStringLiteral("no other brand waits for its next power-up.")),
                 "chosen back");
        PowerCycle();
        QCOMPARE(TakeSettingsNotice(Window()), QString());
        Item("UI_Halvorn")->trigger();
        QCOMPARE(TakeSettingsNotice(Window()), QString());
    }

    // "None" leaves the brand to the controller: the next power-up keeps it, and every setting.
    void noneKeepsEverySettingOverAPowerCycle()
    {
        SetUpAsAnInstaller(2);
        PowerCycle();
        program->Tick(3000);
        program->Pass(20);
        const QStringList before = Settings(VARIABLE_GetStoredValue);
        TakeSettingsNotice(Window());
        Item("None2")->trigger();
        PowerCycle();
        QCOMPARE(int(variable.UI_BRAND), 4);
        QCOMPARE(Changed(before, Settings(VARIABLE_GetStoredValue)), QStringList());
        QCOMPARE(TakeSettingsNotice(Window()), QString());
        Item("UI_Halvorn")->trigger();
    }

    // "Yes" stores the factory values: the next power-up, and the next start of the program,
    // begin from them, with the language to be chosen again.
    void clearEepromYesLastsOverAPowerCycleAndARestart()
    {
        SetUpAsAnInstaller(3);
        variable.EXERCISE_DAY = 6;
        SYSVAR_Save(ID_EXERCISE_DAY);
        PowerCycle();
        QVERIFY(!LanguageListShown());

        Window().prompts.AskClearEEPROM = [] { return EepromClearChoice::FactoryValues; };
        Item("ClearEEPROM1")->trigger();
        const QStringList factory = Settings(VARIABLE_Get);
        QCOMPARE(Changed(factory, Settings(VARIABLE_GetStoredValue)), QStringList());
        const QStringList chosen = {QStringLiteral("EXERCISE_DAY=3"), QStringLiteral("CONFIGURATION=255"),
                                    QStringLiteral("SETUP_COMPLETED=0"), QStringLiteral("LANGUAGE=0")};
        QCOMPARE(Changed(factory, chosen), QStringList());

        // What the controller finds at the power-up (the boards on the bus) it stores as it runs.
        PowerCycle();
        QCOMPARE(Changed(Settings(VARIABLE_Get), chosen), QStringList());
        QVERIFY(LanguageListShown());

        Restart();
        QCOMPARE(Changed(Settings(VARIABLE_Get), chosen), QStringList());
        QVERIFY(LanguageListShown());
    }

    // "No" zeroes every stored value and the layout mark in both banks and keeps the keys; the
    // running values stay until the next power-up, which starts from factory values.
    void clearEepromNoClearsTheStoredValuesForTheNextPowerUp()
    {
        variable.EXERCISE_DAY = 6;
        SYSVAR_Save(ID_EXERCISE_DAY);
        const QByteArray before = Bank(1);
        Window().prompts.AskClearEEPROM = [] { return EepromClearChoice::SlotValues; };
        Item("ClearEEPROM1")->trigger();
        QCOMPARE(int(variable.EXERCISE_DAY), 6);
        for (uint8_t bank : {1, 2}) {
            const QByteArray bytes = Bank(bank);
            for (int slot = 0; slot < SYSVAR_EEPROM_MARK_ADDRESS + 2; slot += SYSVAR_EEPROM_SLOT_SIZE) {
                QCOMPARE(bytes.mid(slot + 4, 4), QByteArray(4, 0));
            }
        }
        QCOMPARE(Bank(1).left(4), before.left(4));  // the first slot's key
        QVERIFY(!SYSVAR_IsEepromLayoutValid());

        PowerCycle();
        QCOMPARE(int(variable.EXERCISE_DAY), 3);
        QVERIFY(SYSVAR_IsEepromLayoutValid());
    }
};

SIM_TEST(MainMenuTest, "MainMenu");

#include "main_menu_test.moc"
