// The extra-board cards and the settings file in the main window: a damaged file at the first
// show, adding, closing and collapsing cards, and the standard set-up saved and applied.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>

#include "BoardBoxes.h"
#include "BoardPanel.h"
#include "CheckLog.h"
#include "TOptionalFrm.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

// Where a box's caption is drawn, in the coordinates of the box's parent.
QRect CaptionOf(const QGroupBox* box)
{
    // QGroupBox keeps its own initStyleOption protected, so the option is filled by hand with what
    // the style needs to place the caption.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style answers in the box's own coordinates; moving by its position makes the result
    // comparable with the collapse button's geometry.
    return label.translated(box->pos());
}

}  // namespace

// The tests share one started program and run in the order they are declared. Those that add cards
// close them again, because the next one counts from an empty row. The messages are shared too:
// they are emptied after the first show, the saving test expects none, and the last test expects
// exactly one.
class ExtraBoardsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings;
    // Made in initTestCase rather than with the class, since the settings folder must be in the
    // environment first.
    std::unique_ptr<StartedProgram> program;
    QStringList messages;

    TMainFrm& Window() { return program->window; }
    QString SettingsPath() const { return settings.filePath(QStringLiteral("default.orvoconf")); }

    // Items are found by object name, not by caption, and triggered as a click in the menu would.
    void Choose(const char* item) { NamedChild<QAction>(&Window(), item)->trigger(); }

    QStringList CardNames() const
    {
        QStringList names;
        for (const QGroupBox* card : program->window.Cards) {
            names << card->objectName();
        }
        return names;
    }

    // The slot must hold a card, as the index is not checked.
    void Close(int slot)
    {
        auto* button = Window().Cards[static_cast<size_t>(slot)]->findChild<QToolButton*>(QStringLiteral("DestroyButton"));
        button->click();
        // Deferred deletions wait for an event loop, and none runs between the steps of a test.
        // Delivering them here removes the closed card's objects before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void CloseAll()
    {
        // Slot 0 is closed each time because the remaining cards move up.
        while (!Window().Cards.empty()) {
            Close(0);
        }
    }

    // Replaces the whole file; it is flushed and closed as the QFile goes out of scope, before the
    // program reads it.
    void Put(const QByteArray& bytes)
    {
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    // A foreign file: the standard settings, and one message although the first show reads it
    // twice.
    void initTestCase()
    {
        qputenv("ORVO_SETTINGS_DIR", settings.path().toLocal8Bit());
        Put("\x89PNG\r\n\x1a\n");
        CheckLog_ConnectFirmware();
        program = std::make_unique<StartedProgram>();
        // Replaced before the first show, so that the message about the file is collected here.
        Window().prompts.ReportError = [this](const QString& message) { messages << message; };
        program->Show();
        QCOMPARE(messages.size(), qsizetype(1));
        QVERIFY(messages[0].contains(QStringLiteral("damaged")));
        QCOMPARE(Window().ConfigurationIndex, 1);
        QCOMPARE(int(variable.UI_BRAND), 4);
        QVERIFY(Window().isVisible());
        // Later tests count messages from zero.
        messages.clear();
    }

    void cardsComeFromTheMenuUpToEight()
    {
        Choose("Extrashunt1");
        QVERIFY(Window().OptionalFrm->isVisible());
        QCOMPARE(CardNames(), QStringList({"IOB27410"}));
        QGroupBox* card = Window().Cards[0];
        QCOMPARE(card->title(), QStringLiteral("IOB2741 - Lilla tillval - 0"));
        // The collapse button over the first card's corner leaves its caption whole.
        const QRect caption = CaptionOf(card);
        QVERIFY(!caption.intersects(Window().CollapseButton->geometry()));
        // The caption has room for its full title and is not cut short.
        QVERIFY(caption.width() >= card->fontMetrics().horizontalAdvance(card->title()));
        auto* panel = qobject_cast<BoardPanel*>(PanelOf(card));
        QVERIFY(!panel->Enabled->isChecked());
        QCOMPARE(panel->BoardAddress->text(), QStringLiteral("2"));
        QCOMPARE(panel->ComboBox1->currentIndex(), 0);
        QCOMPARE(Window().OptionalFrm->size(), QSize(card->width() + 8, card->height() + 2));

        // Eight more choices after the first card make nine, but the row takes eight: the last
        // Extrashunt1 adds nothing. A card's name is its type followed by its slot, so the same
        // item gives IOB27410 in slot 0 and IOB27417 in slot 7.
        for (const char* item : {"Storavyrkortet1", "IOBK271", "Mjukstyrningskort1", "KDM52381", "FWR52381",
                                 "RumsgivareSLN317C1", "Extrashunt1", "Extrashunt1"}) {
            Choose(item);
        }
        QCOMPARE(CardNames(), QStringList({"IOB27410", "IOB377021", "IOK272", "KDM44713", "KDM52384", "FWR52385",
                                           "SLN317C6", "IOB27417"}));
        // The VYR card of a liquid/water plant without a soft starter.
        auto* vyr = qobject_cast<BoardPanel*>(PanelOf(Window().Cards[1]));
        QCOMPARE(vyr->ComboBox1->currentIndex(), 1);
        QVERIFY(!vyr->Enabled->isChecked());
        CloseAll();
        QVERIFY(!Window().OptionalFrm->isVisible());
    }

    void closingAMiddleCardMovesTheOthersAndTheirSavedNamesStillLoad()
    {
        for (const char* item : {"Extrashunt1", "Extrashunt1", "Extrashunt1"}) {
            Choose(item);
        }
        const QRect second = Window().Cards[1]->geometry();
        // The last card moves into the closed one's place but keeps its name, so slot 1 now holds
        // IOB27412.
        Close(1);
        QCOMPARE(CardNames(), QStringList({"IOB27410", "IOB27412"}));
        QCOMPARE(Window().Cards[1]->geometry(), second);

        // Values other than those in force at the first show, so that the reload has something to
        // bring back.
        Window().ConfigurationClick(4);
        variable.UI_BRAND = 7;
        Choose("SaveAsStandard");
        QVERIFY(messages.isEmpty());
        QFile saved(SettingsPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The name is saved as it stands, old slot number included, and the first free slot is
        // written as "No Card".
        QVERIFY(saved.readAll().contains("[ExtraBoards]\n0=IOB27410\n1=IOB27412\n2=No Card\n"));
        // The damaged file the first show found is kept aside.
        QVERIFY(QFile::exists(SettingsPath() + QStringLiteral(".damaged")));

        CloseAll();
        // Moves the program away from the saved configuration; otherwise finding 4 after the
        // reload would prove nothing.
        Window().SetupBasicConfiguration(2);
        Choose("ReloadStandardConf");
        // Loading takes the type from the saved name and numbers the card by its new slot: the
        // saved IOB27412 comes back as IOB27411.
        QCOMPARE(CardNames(), QStringList({"IOB27410", "IOB27411"}));
        QCOMPARE(Window().ConfigurationIndex, 4);
        QVERIFY(NamedChild<QAction>(&Window(), "Celvor1")->isChecked());
        QVERIFY(NamedChild<QAction>(&Window(), "UI_Qzo")->isChecked());

        // Applied again, the cards come a second time.
        Choose("ReloadStandardConf");
        QCOMPARE(Window().Cards.size(), size_t(4));
        CloseAll();
    }

    void collapsingShrinksTheCardsAndRestoringGivesThemBack()
    {
        Choose("Extrashunt1");
        Choose("Extrashunt1");
        const QRect first = Window().Cards[0]->geometry();
        auto* button = NamedChild<QToolButton>(Window().CollapseButton, "CollapseSpeedButton");
        button->click();
        QCOMPARE(Window().Cards[0]->height(), CardRow::COLLAPSED_HEIGHT);
        QCOMPARE(button->toolTip(), QStringLiteral("Tryck för att förstora kortrad"));
        button->click();
        // Restoring gives the exact geometry from before, not just the height.
        QCOMPARE(Window().Cards[0]->geometry(), first);
        QCOMPARE(button->toolTip(), QStringLiteral("Tryck för att förminska kortrad"));
        CloseAll();
        // Closing the last card has hidden the form; this item shows it even with an empty row.
        Choose("Kort2");
        QVERIFY(Window().OptionalFrm->isVisible());
    }

    // A settings file that cannot be written: one message, and the program goes on.
    void aSaveThatFailsIsReported()
    {
        QTemporaryDir blocked;
        // A folder with the settings file's own name keeps the file from being written.
        QVERIFY(QDir(blocked.path()).mkdir(QStringLiteral("default.orvoconf")));
        qputenv("ORVO_SETTINGS_DIR", blocked.path().toLocal8Bit());
        Choose("SaveAsStandard");
        // Put back before the checks, because a failing check leaves the test at once.
        qputenv("ORVO_SETTINGS_DIR", settings.path().toLocal8Bit());
        QCOMPARE(messages.size(), qsizetype(1));
        QVERIFY(messages[0].contains(blocked.filePath(QStringLiteral("default.orvoconf"))));
        QVERIFY(Window().isVisible());
        // The folder is still the sole entry, so the failed save left no partial file beside it.
        QCOMPARE(QDir(blocked.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"default.orvoconf"});
    }
};

SIM_TEST(ExtraBoardsTest, "ExtraBoards");

#include "extra_boards_test.moc"
