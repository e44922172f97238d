// The board configurations in the main window: the boxes each builds with its panels' real
// sizes, when the controller stores the change, "None", the name rule of the boxes removed, how
// boxes, cards and windows fit a 1920 x 1080 screen, and a picture of each configuration for
// review.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>

#include <set>

#include "BoardBoxes.h"
#include "CheckLog.h"
#include "TIOB_BigBase.h"
#include "TOptionalFrm.h"
#include "firmware.h"
#include "hostcore/board_configurations.h"
#include "hostcore/card_row.h"
#include "sim_tests.h"

class BoardConfigurationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    QWidget* Canvas() { return NamedChild<QWidget>(&Window(), "Canvas"); }
    QGroupBox* Box(const char* name) { return Canvas()->findChild<QGroupBox*>(QLatin1String(name)); }

    // The boxes of the board panels beside and below the front panel.
    std::vector<QGroupBox*> BoxesOnCanvas()
    {
        std::vector<QGroupBox*> boxes;
        for (QGroupBox* box : Canvas()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (box->objectName().startsWith(QStringLiteral("IOFrame"))) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }

    // The boxes, and the fixed widget beside them, apart from each other and whole inside `area`.
    static void VerifyApart(const QWidget* area, const QWidget* fixed, const std::vector<QGroupBox*>& boxes,
                            const QString& where)
    {
        std::vector<std::pair<QString, QRect>> placed;
        if (fixed != nullptr) {
            placed.emplace_back(fixed->objectName(), fixed->geometry());
        }
        for (const QGroupBox* box : boxes) {
            placed.emplace_back(box->title(), box->geometry());
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto& [name, bounds] = placed[i];
            QVERIFY2(area->rect().contains(bounds), qPrintable(where + ": " + name + " is cut off"));
            for (size_t j = i + 1; j < placed.size(); ++j) {
                QVERIFY2(!bounds.intersects(placed[j].second),
                         qPrintable(where + ": " + name + " overlaps " + placed[j].first));
            }
        }
    }

    // The panel inside its box, and as large as its controls need.
    static void VerifyPanelWhole(const QGroupBox* box, const QString& where)
    {
        const QWidget* panel = PanelOf(box);
        const QString name = where + ": " + box->title();
        QVERIFY2(box->rect().contains(panel->geometry()), qPrintable(name + ": the box cuts its panel"));
        const QSize needed = panel->layout()->minimumSize();
        QVERIFY2(needed.width() <= panel->width() && needed.height() <= panel->height(),
                 qPrintable(name + ": the panel cuts its controls"));
    }

    // The boxes beside the front panel (whose own display box is left out).
    QStringList BoxNames()
    {
        QStringList names;
        for (const QGroupBox* box : Canvas()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (box->objectName().startsWith(QStringLiteral("IOFram"))) {
                names << box->objectName();
            }
        }
        names.sort();
        return names;
    }

private slots:
    void initTestCase()
    {
        CheckLog_ConnectFirmware();
        program = std::make_unique<StartedProgram>();
        program->Show();
    }

    // No settings file: configuration 1, no cards.
    void theFirstShowBuildsTheStandardSetUp()
    {
        QCOMPARE(Window().ConfigurationIndex, 1);
        QCOMPARE(BoxNames(), QStringList({"IOFrame1", "IOFrame2", "IOFrame3", "IOFrame5", "IOFrame6"}));
        QVERIFY(NamedChild<QAction>(&Window(), "VVCE1")->isChecked());
        QVERIFY(Window().Cards.empty());
        QVERIFY(!Window().OptionalFrm->isVisible());
    }

    void eachConfigurationBuildsItsBoxesWhereTheLayoutPutsThem()
    {
        for (int configuration = 0; configuration < BOARD_CONFIGURATION_COUNT; ++configuration) {
            Window().SetupBasicConfiguration(configuration);
            const BoardSetup& entry = *FindBoardConfiguration(configuration);
            QCOMPARE(int(variable.CONFIGURATION), configuration);
            QCOMPARE(Window().ConfigurationIndex, configuration);
            QVERIFY(NamedChild<QAction>(&Window(), entry.itemName)->isChecked());
            QCOMPARE(BoxNames().size(), qsizetype(entry.boxes.size()));
            for (const BoxLayout& expected : entry.boxes) {
                QGroupBox* box = Box(expected.name);
                QVERIFY2(box, expected.name);
                QCOMPARE(box->title(), QString::fromUtf8(expected.caption));
                QCOMPARE(PanelOf(box)->pos(), BOX_PANEL_PLACE);
                QCOMPARE(box->height(), PanelOf(box)->height() + expected.heightMargin);
            }
        }
    }

    void thePanelsGetTheirVariantsAddressesAndPresets()
    {
        Window().SetupBasicConfiguration(8);
        auto* second = PanelOf(Box("IOFrame1"))->findChild<QSlider*>(QStringLiteral("Ai4"));
        QCOMPARE(second->value(), 497);
        auto* first = qobject_cast<TIOB_BigBase*>(PanelOf(Box("IOFrame0")));
        QCOMPARE(first->ComboBox1->currentIndex(), 3);
        QCOMPARE(qobject_cast<TIOB_BigBase*>(PanelOf(Box("IOFrame1")))->BoardAddress->text(), QStringLiteral("1"));
        QVERIFY(first->Enabled->isChecked());

        Window().SetupBasicConfiguration(5);
        auto* heating = qobject_cast<TIOB_BigBase*>(PanelOf(Box("IOFrame2")));
        QCOMPARE(heating->Label16->text(), QStringLiteral("SV1"));
        QVERIFY(heating->Di[9]->isChecked());
        QVERIFY(!heating->Di[0]->isChecked());

        // Choosing it again builds it afresh, with the presets again.
        heating->Ai[0]->setValue(100);
        Window().SetupBasicConfiguration(5);
        heating = qobject_cast<TIOB_BigBase*>(PanelOf(Box("IOFrame2")));
        QCOMPARE(heating->Ai[0]->value(), 300);
    }

    // The hot-gas stop follows CONFIGURATION only when the change is handled.
    void configurationsOneAndFourAreStoredOnlyWhileTheControllerIsOn()
    {
        variable.HW_SYSTEM_ON = 0;
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 0;
        Window().ConfigurationClick(4);
        QCOMPARE(int(variable.CONFIGURATION), 4);
        QCOMPARE(int(variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE), 0);
        Window().ConfigurationClick(5);
        QCOMPARE(int(variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE), 1);
        Window().ConfigurationClick(1);
        QCOMPARE(int(variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE), 1);
        Window().ConfigurationClick(2);
        QCOMPARE(int(variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE), 0);

        variable.HW_SYSTEM_ON = 1;
        Window().ConfigurationClick(4);
        QCOMPARE(int(variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE), 1);
    }

    void noneRemovesTheBoxesAndKeepsTheConfiguration()
    {
        Window().SetupBasicConfiguration(3);
        // Only names that begin with the seven characters "IOFrame" go.
        auto* shortName = new QGroupBox(Canvas());
        shortName->setObjectName(QStringLiteral("IOFram"));
        auto* otherBox = new QGroupBox(Canvas());
        otherBox->setObjectName(QStringLiteral("IOFrameExtra"));
        Window().SetupBasicConfiguration(BOARD_CONFIGURATION_NONE);
        QCOMPARE(BoxNames(), QStringList({"IOFram"}));
        delete shortName;
        QCOMPARE(int(variable.CONFIGURATION), 3);
        QCOMPARE(Window().ConfigurationIndex, 3);
        QVERIFY(NamedChild<QAction>(&Window(), "None1")->isChecked());

        // Any other number does nothing.
        Window().SetupBasicConfiguration(42);
        QVERIFY(BoxNames().isEmpty());
        QCOMPARE(int(variable.CONFIGURATION), 3);
    }

    // On a 1920 x 1080 screen (the test's), with every kind of card added: in each configuration
    // the boxes stand apart from each other and from the front panel, each whole on the canvas
    // and holding its panel whole; the window stays on the screen and scrolls only where the
    // canvas does not fit. A picture of each configuration for review.
    void everyConfigurationFitsItsBoxesAndTheScreen()
    {
        const QRect screen = Window().screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1920, 1080));
        for (const CardKind& kind : CARD_KINDS) {
            Window().AddCard(kind);
        }
        auto* scroll = qobject_cast<QScrollArea*>(Window().centralWidget());
        for (int configuration = 0; configuration < BOARD_CONFIGURATION_COUNT; ++configuration) {
            Window().SetupBasicConfiguration(configuration);
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("configuration %1").arg(configuration);
            VerifyApart(Canvas(), Window().findChild<QWidget*>(QStringLiteral("DisplayGroupBox")), BoxesOnCanvas(), name);
            for (QGroupBox* box : BoxesOnCanvas()) {
                VerifyPanelWhole(box, name);
            }

            QVERIFY2(screen.contains(Window().frameGeometry()), qPrintable(name));
            const QSize room = screen.size() - (Window().frameGeometry().size() - Window().size()) -
                               QSize(0, Window().menuBar()->height());
            const bool fitsAcross = Canvas()->width() <= room.width();
            const bool fitsDown = Canvas()->height() <= room.height();
            if (fitsAcross && fitsDown) {
                QCOMPARE(scroll->viewport()->size(), Canvas()->size());
            }
            // A bar on a side the canvas overflows, or where the other bar leaves too little room.
            const int bar = Window().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            const bool barBelow = !fitsAcross || (!fitsDown && Canvas()->width() + bar > room.width());
            const bool barBeside = !fitsDown || (!fitsAcross && Canvas()->height() + bar > room.height());
            QVERIFY2(scroll->horizontalScrollBar()->isVisible() == barBelow, qPrintable(name));
            QVERIFY2(scroll->verticalScrollBar()->isVisible() == barBeside, qPrintable(name));

            const QString picture = QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-configuration-%1.png").arg(configuration);
            QVERIFY(Canvas()->grab().save(picture));
        }
    }

    // Eight cards in three rows stand apart, each whole on the cards' window, also collapsed (each
    // row a strip of its own) and restored, and the window stays on the screen.
    void theCardsFitTheirWindowAlsoAfterCollapsing()
    {
        while (Window().Cards.size() < CardRow::SLOTS) {
            Window().AddCard(CARD_KINDS[Window().Cards.size() % CARD_KINDS.size()]);
        }
        const QRect screen = Window().OptionalFrm->screen()->availableGeometry();
        std::vector<QGroupBox*> cards(Window().Cards.begin(), Window().Cards.end());
        std::set<int> rowTops;
        for (const QGroupBox* card : cards) {
            rowTops.insert(card->y());
        }
        QCOMPARE(rowTops.size(), size_t(3));
        VerifyApart(Window().OptionalFrm, nullptr, cards, QStringLiteral("added"));
        QVERIFY(screen.contains(Window().OptionalFrm->frameGeometry()));
        Window().CollapseButtonClick();
        QCoreApplication::processEvents();
        VerifyApart(Window().OptionalFrm, nullptr, cards, QStringLiteral("collapsed"));
        QVERIFY(Window().OptionalFrm->grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-cards-collapsed.png")));
        Window().CollapseButtonClick();
        QCoreApplication::processEvents();
        VerifyApart(Window().OptionalFrm, nullptr, cards, QStringLiteral("restored"));
        QVERIFY(screen.contains(Window().OptionalFrm->frameGeometry()));
        for (QGroupBox* card : Window().Cards) {
            VerifyPanelWhole(card, QStringLiteral("card"));
        }
        QVERIFY(Window().OptionalFrm->grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-cards.png")));
    }
};

SIM_TEST(BoardConfigurationTest, "BoardConfigurations");

#include "board_configuration_test.moc"
