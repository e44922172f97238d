// The customer access code from the settings file at start: a code of four digits reaches the
// firmware; a malformed one gives the default code and one message, and the program goes on.
#include <QFile>

#include "CheckLog.h"
#include "firmware.h"
#include "sim_tests.h"
#include "ui/access_screen.h"

namespace {

// Starts the program with `settingsText` as its settings file and collects its messages.
struct ProgramWithSettings {
    QTemporaryDir settings;
    std::unique_ptr<StartedProgram> program;
    QStringList messages;

    explicit ProgramWithSettings(const QByteArray& settingsText)
    {
        qputenv("ORVO_SETTINGS_DIR", settings.path().toLocal8Bit());
        QFile file(settings.filePath(QStringLiteral("default.orvoconf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settingsText);
        file.close();
        CheckLog_ConnectFirmware();
        program = std::make_unique<StartedProgram>();
        program->window.prompts.ReportError = [this](const QString& message) { messages << message; };
        program->Show();
    }
};

}  // namespace

class StartSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void theFilesCodeReachesTheFirmware()
    {
        UI_customer_access_code = UI_CUSTOMER_ACCESS_CODE_DEFAULT;
        ProgramWithSettings started("[configuration]\nui=1\ncustomer_access_code=4321\n");
        QVERIFY(started.messages.isEmpty());
        QCOMPARE(UI_customer_access_code, uint16_t(4321));
        QCOMPARE(int(variable.UI_BRAND), 1);
    }
};

class MalformedStartSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void aMalformedCodeGivesTheDefaultAndOneMessage()
    {
        UI_customer_access_code = 1111;
        ProgramWithSettings started("[configuration]\nui=1\ncustomer_access_code=43x1\n");
        QCOMPARE(started.messages.size(), qsizetype(1));
        QVERIFY(started.messages[0].contains(QStringLiteral("customer access code")));
        QCOMPARE(UI_customer_access_code, UI_CUSTOMER_ACCESS_CODE_DEFAULT);
        QCOMPARE(int(variable.UI_BRAND), 1);
        QVERIFY(started.program->window.isVisible());
    }
};

SIM_TEST(StartSettingsTest, "StartSettings");
SIM_TEST(MalformedStartSettingsTest, "MalformedStartSettings");

#include "start_settings_test.moc"
