// The main window's menu and its commands: display snapshots and exit, clearing the EEPROM,
// the auxiliary windows, and the brand and language of the controller's user interface. The
// board commands are in TMainFrmBoards.cpp.
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>

#include "DemoPanelWindow.h"
#include "TCommunication_Form.h"
#include "TDrifttiderForm.h"
#include "TMainFrm.h"
#include "TMixForm.h"
#include "TRADForm.h"
#include "TVV_Form.h"
#include "core/text.h"
#include "firmware.h"
#include "hostcore/brand_choice.h"
#include "hostcore/codepage.h"
#include "hostcore/display_snapshot.h"
#include "ui/gdd.h"

namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

void AddSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

QActionGroup* RadioGroup(QObject* owner)
{
    auto* group = new QActionGroup(owner);
    group->setExclusive(true);
    return group;
}

// The language's own name in the characters of its code page. The code page is looked up by
// the language code with its first letter in the high byte.
QString LanguageCaption(uint8_t language)
{
    const uint16_t code = TEXT_GetLanguageCode(language);
    const int codePage = TEXT_GetCodePage(static_cast<uint16_t>(code << 8 | code >> 8));
    return QString::fromStdU16String(CODEPAGE_ToWideString(TEXT_GetLanguageName(language), codePage));
}

// The questions of the menu commands as dialogs over the main window.
TMainFrm::Prompts AskingPrompts(QWidget* window)
{
    TMainFrm::Prompts prompts;
    prompts.ChooseSnapshotFile = [window] {
        QFileDialog dialog(window, QStringLiteral("Spara displaybild"), QString(), QStringLiteral("Bitmaps (*.bmp)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    prompts.AskClearEEPROM = [window] {
        const auto answer = QMessageBox::information(window, QStringLiteral("Information"),
                                                     QStringLiteral("Vill du återgå till fabriksvärden?"),
                                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer == QMessageBox::Yes  ? EepromClearChoice::FactoryValues
               : answer == QMessageBox::No ? EepromClearChoice::SlotValues
                                           : EepromClearChoice::Nothing;
    };
    prompts.ReportError = [window](const QString& message) {
        QMessageBox::warning(window, QStringLiteral("Orvo 100"), message);
    };
    return prompts;
}

}  // namespace

// While a dialog is open the controller stands still: no ticks, passes or updates. The
// working folder, which the dialog may change and through which the images are found, is put
// back when it closes.
class TMainFrm::Standstill {
public:
    explicit Standstill(TMainFrm& window)
        : window(window),
          pumpHeld(window.pump),
          ticking(window.RTI_Timer.isActive()),
          updating(window.UpdateTimer.isActive()),
          folder(QDir::currentPath())
    {
        window.RTI_Timer.stop();
        window.UpdateTimer.stop();
    }
    ~Standstill()
    {
        QDir::setCurrent(folder);
        if (ticking) {
            window.RTI_Timer.start();
        }
        if (updating) {
            window.UpdateTimer.start();
        }
    }
    Standstill(const Standstill&) = delete;
    Standstill& operator=(const Standstill&) = delete;

private:
    TMainFrm& window;
    const IdlePump::Suspension pumpHeld;
    const bool ticking;
    const bool updating;
    const QString folder;
};

void TMainFrm::BuildMenu()
{
    prompts = AskingPrompts(this);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = AddMenu(bar, "File1", "&Arkiv");
    connect(AddItem(file, "Sparadisplaybild1", "&Spara displaybild...", Qt::CTRL | Qt::Key_S), &QAction::triggered,
            this, &TMainFrm::Sparadisplaybild1Click);
    connect(AddItem(file, "Sparadisplaybildfrg1", "Spara displaybild (färg)...", Qt::SHIFT | Qt::CTRL | Qt::Key_S),
            &QAction::triggered, this, &TMainFrm::Sparadisplaybildfrg1Click);
    AddSeparator(file, "N1");
    // Alt+F4 closes the window instead, which writes the images back.
    QAction* exit = AddItem(file, "Exit1", "&Avsluta");
    exit->setToolTip(QStringLiteral("Ends the program without writing the EEPROM images back"));
    connect(exit, &QAction::triggered, this, &TMainFrm::Exit1Click);

    QMenu* edit = AddMenu(bar, "Edit20", "&Redigera");
    connect(AddItem(edit, "ClearEEPROM1", "Rensa &EEPROM...", Qt::CTRL | Qt::Key_E), &QAction::triggered, this,
            &TMainFrm::ClearEEPROM1Click);

    QMenu* windows = AddMenu(bar, "Windows1", "&Visa");
    const struct {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        QWidget* window;
    } toggles[] = {
        {"Rad1", "&RAD", Qt::ALT | Qt::Key_1, RADForm},
        {"OpensVV", "&Varmvatten", Qt::ALT | Qt::Key_2, VV_Form},
        {"Allmnt1", "&Allmänt", Qt::ALT | Qt::Key_3, MixForm},
        {"Drifttider1", "&Drifttider", Qt::ALT | Qt::Key_4, DrifttiderForm},
        {"Kommunikation1", "Kommunikation", Qt::ALT | Qt::Key_6, Communication_Form},
        {"N4", nullptr, {}, nullptr},  // a separator
        {"Demo1", "Halvorn demo", Qt::ALT | Qt::Key_9, DemoForm},
        {"Morvanedemo1", "Morvane demo", Qt::ALT | Qt::Key_0, MorvaneDemoForm},
    };
    for (const auto& toggle : toggles) {
        if (!toggle.window) {
            AddSeparator(windows, toggle.name);
            continue;
        }
        QWidget* window = toggle.window;
        connect(AddItem(windows, toggle.name, toggle.caption, toggle.shortcut), &QAction::triggered, window,
                [window] { window->setVisible(!window->isVisible()); });
    }
    // Shows the cards' window, never hides it; it stands before the communication window's item.
    QAction* communication = windows->findChild<QAction*>(QStringLiteral("Kommunikation1"));
    QAction* cards = AddItem(windows, "Kort2", "Kort", Qt::ALT | Qt::Key_5);
    windows->insertAction(communication, cards);
    connect(cards, &QAction::triggered, this, &TMainFrm::Kort2Click);

    QMenu* configuration = AddMenu(bar, "IOkort1", "Konfiguration");
    QMenu* brands = configuration->addMenu(QStringLiteral("User interface"));
    brands->setObjectName(QStringLiteral("Anvndargrnssnitt1"));
    brandItems = RadioGroup(this);
    for (const BrandItem& brand : BRAND_ITEMS) {
        if (brand.brand == BRAND_NONE) {
            brands->addSeparator();
        }
        QAction* item = AddItem(brands, brand.name, brand.caption);
        item->setData(brand.brand);
        item->setCheckable(true);
        brandItems->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { UI_BrandClick(item); });
        // The marked brand is what the straps hold, as the tick timer keeps it in UI_BRAND.
        connect(item, &QAction::toggled, this, [this, brand = brand.brand](bool marked) {
            if (marked) {
                host.HeldBrand = brand == BRAND_NONE ? -1 : brand;
            }
        });
    }
    Sprk1 = configuration->addMenu(QStringLiteral("Language"));
    Sprk1->setObjectName(QStringLiteral("Sprk1"));
    languageItems = RadioGroup(this);
    connect(Sprk1, &QMenu::aboutToShow, this, &TMainFrm::MarkLanguage);
    BuildBoardMenus(configuration);
    AddSeparator(configuration, "N2");
    AddItem(configuration, "ppnakonfiguration1", "Ö&ppna konfiguration...");
    AddItem(configuration, "Spara1", "&Spara konfiguration...")->setEnabled(false);
    AddSeparator(configuration, "N3");
    connect(AddItem(configuration, "SaveAsStandard", "Använd som standard"), &QAction::triggered, this,
            &TMainFrm::SaveAsStandardClick);
    connect(AddItem(configuration, "ReloadStandardConf", "Återställ till standard"), &QAction::triggered, this,
            &TMainFrm::ReloadStandardConfClick);
}

// Once, at the first show, from the text database the firmware has just loaded.
void TMainFrm::BuildLanguageMenu()
{
    for (uint8_t language = 0; language < TEXT_GetLanguageCount(); ++language) {
        QAction* item = Sprk1->addAction(LanguageCaption(language));
        item->setObjectName(QStringLiteral("Language%1").arg(language));
        item->setData(language);
        item->setCheckable(true);
        item->setChecked(language == TEXT_GetLanguageIndex());
        languageItems->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { LanguageClick(item); });
    }
}

// The controller's own menu changes the language too: the mark follows it each time the
// submenu opens.
void TMainFrm::MarkLanguage()
{
    for (QAction* item : languageItems->actions()) {
        if (item->data().toInt() == TEXT_GetLanguageIndex()) {
            item->setChecked(true);
        }
    }
}

void TMainFrm::LanguageClick(QAction* item)
{
    TEXT_SetLanguage(static_cast<uint8_t>(item->data().toInt()));
    GDD_SetCodePage(TEXT_GetCurrentCodePage());
    item->setChecked(true);
}

// "None" leaves the brand as it is: brand 0 would leave the controller without its overlay at
// the next power-up, and replace every setting. Another brand is the controller's at once, and
// replaces the stored settings at its next power-up; a start before then keeps the brand of the
// stored settings, and the user is told so as the brand is chosen.
void TMainFrm::UI_BrandClick(QAction* item)
{
    const int brand = item->data().toInt();
    const int before = variable.UI_BRAND;
    if (brand != BRAND_NONE) {
        variable.UI_BRAND = static_cast<uint8_t>(brand);
    }
    item->setChecked(true);
    if (const std::optional<QString> notice =
            BrandChoiceNotice(before, variable.UI_BRAND, BrandAtStart(ReadStandardSetup().ui))) {
        Tell(*notice);
    }
}

// The brand's item marked; a brand without one (and "None") leaves the marks as they are.
void TMainFrm::MarkBrand(uint8_t brand)
{
    for (QAction* item : brandItems->actions()) {
        if (brand != BRAND_NONE && item->data().toInt() == brand) {
            item->setChecked(true);
        }
    }
}

// While a brand's item is marked the controller keeps that brand; with "None" marked it keeps
// what it has.
void TMainFrm::ApplyBrandMenu()
{
    const QAction* marked = brandItems->checkedAction();
    if (marked && marked->data().toInt() != BRAND_NONE) {
        variable.UI_BRAND = static_cast<uint8_t>(marked->data().toInt());
    }
}

void TMainFrm::Sparadisplaybild1Click()
{
    SaveDisplayPicture(false);
}

void TMainFrm::Sparadisplaybildfrg1Click()
{
    SaveDisplayPicture(true);
}

// Drawn from the firmware's frame buffer, so the picture is exact whatever the window shows.
// A file that cannot be written is reported, and the program goes on.
void TMainFrm::SaveDisplayPicture(bool colour)
{
    const Standstill standstill(*this);
    const QString path = prompts.ChooseSnapshotFile();
    if (path.isEmpty()) {
        return;
    }
    const QImage picture =
        RenderDisplaySnapshot(GDD_buffer, colour ? SnapshotColours::Display : SnapshotColours::BlackAndWhite);
    if (const std::optional<QString> error = SaveDisplaySnapshot(picture, path)) {
        prompts.ReportError(QStringLiteral("The display picture was not saved to %1: %2").arg(path, *error));
    }
}

void TMainFrm::ClearEEPROM1Click()
{
    ClearEEPROM(prompts.AskClearEEPROM());
}
