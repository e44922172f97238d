// The board configurations in the main window: the boxes each builds with its panels' real
// sizes, when the controller stores the change, "None", the name rule of the boxes removed, the
// window's size, and pictures of configurations 1, 4 and 7 for review.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "BoardBoxes.h"
#include "CheckLog.h"
#include "TIOB_BigBase.h"
#include "TOptionalFrm.h"
#include "firmware.h"
#include "hostcore/board_configurations.h"
#include "sim_tests.h"

class BoardConfigurationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    QWidget* Canvas() { return NamedChild<QWidget>(&Window(), "Canvas"); }
    QGroupBox* Box(const char* name) { return Canvas()->findChild<QGroupBox*>(QLatin1String(name)); }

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
            if (configuration == 1 || configuration == 4 || configuration == 7) {
                const QString picture = QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-configuration-%1.png").arg(configuration);
                QVERIFY(Canvas()->grab().save(picture));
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

    void theLargestSetUpsKeepTheWindowsSize()
    {
        Window().SetupBasicConfiguration(1);
        const QSize size = Window().size();
        Window().SetupBasicConfiguration(9);
        QCOMPARE(Window().size(), size);
        QVERIFY(Canvas()->width() > Box("IOFrame3")->geometry().right());
    }
};

SIM_TEST(BoardConfigurationTest, "BoardConfigurations");

#include "board_configuration_test.moc"
