// Display snapshots from the menu: the files written in both colour modes and read back pixel
// for pixel against the frame buffer, the controller standing still while the dialog is open,
// cancelling, and a file that cannot be written.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QToolButton>

#include <tuple>

#include "core/rti.h"
#include "firmware.h"
#include "hostcore/display_snapshot.h"
#include "sim_tests.h"
#include "ui/gdd.h"

namespace {

int ticks = 0;
// The firmware fills every tick slot, so the count rides on the last one's handler.
RtiHandler chained = nullptr;

void CountTick()
{
    ++ticks;
    chained();
}

// Bits per pixel from a bitmap file's header.
int BitsPerPixel(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray header = file.read(30);
    return header.size() == 30 ? static_cast<uint8_t>(header[28]) | static_cast<uint8_t>(header[29]) << 8 : 0;
}

// The first pixel of the picture that differs from the frame buffer, or an empty text.
QString FirstDifference(const QImage& picture, QRgb lit, QRgb unlit)
{
    if (picture.size() != QSize(960, 512)) {
        return QStringLiteral("size %1 x %2").arg(picture.width()).arg(picture.height());
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int dx = x / 4;
            const int dy = y / 4;
            const bool on = (GDD_buffer[dy * 30 + dx / 8] & (0x80 >> (dx % 8))) != 0;
            if (picture.pixel(x, y) != (on ? lit : unlit)) {
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
            }
        }
    }
    return {};
}

}  // namespace

class SnapshotTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    void Trigger(const char* item) { NamedChild<QAction>(&Window(), item)->trigger(); }
    // The next snapshot is written to `path`.
    void ChooseFile(const QString& path)
    {
        Window().prompts.ChooseSnapshotFile = [path] { return path; };
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
        GDD_ClearScreen(0);
        GDD_DrawRectangle(0, 0, 240, 128, 1);
        GDD_DrawText(8, 8, "Orvo 100", 1);
        GDD_DrawLine(0, 127, 239, 0, 1);
        GDD_DrawCircle(180, 80, 30, 1);
        GDD_SetPixel(238, 5, 1);
    }

    void bothColourModesAreWrittenPixelForPixel()
    {
        struct Mode {
            const char* item;
            const char* file;
            QRgb lit;
            QRgb unlit;
            int bits;
        };
        const Mode modes[] = {
            {"Sparadisplaybild1", "bw.bmp", qRgb(0, 0, 0), qRgb(255, 255, 255), 8},
            {"Sparadisplaybildfrg1", "colour.bmp", qRgb(137, 137, 255), qRgb(75, 75, 127), 24},
        };
        for (const Mode& mode : modes) {
            const QString path = program->PathOf(mode.file);
            ChooseFile(path);
            Trigger(mode.item);
            QCOMPARE(BitsPerPixel(path), mode.bits);
            const QImage picture(path);
            const QString difference = FirstDifference(picture, mode.lit, mode.unlit);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(mode.file, difference)));
            picture.save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-snapshot-%1.png").arg(QFileInfo(path).baseName()));
        }
    }

    // While the dialog is open no tick, pass or update runs; the working folder the dialog
    // moved to is left again, and everything runs on afterwards.
    void theControllerStandsStillWhileTheDialogIsOpen()
    {
        RtiHandler& lastSlot = RTI_handlers[RTI_HANDLER_COUNT - 1];
        QVERIFY(lastSlot != nullptr);
        chained = lastSlot;
        lastSlot = CountTick;
        auto* serviceLevel = NamedChild<QToolButton>(&Window(), "SpeedButton8");
        const QString folder = QDir::currentPath();
        QTemporaryDir elsewhere;
        const QString path = program->PathOf("still.bmp");
        auto run = [&] {
            const uint64_t passes = Window().Pump().PassCount();
            ticks = 0;
            variable.ACCESS_LEVEL = 2;
            program->clock.now += 500;
            SpinEventLoop(300);
            return std::tuple(Window().Pump().PassCount() - passes, ticks, serviceLevel->isChecked());
        };
        std::tuple<uint64_t, int, bool> inDialog;
        Window().prompts.ChooseSnapshotFile = [&] {
            inDialog = run();
            QDir::setCurrent(elsewhere.path());
            return path;
        };
        // The start-up menu's access level (2) may already be shown by an update before now.
        variable.ACCESS_LEVEL = 0;
        Window().UpdateTimerTimer();
        Trigger("Sparadisplaybild1");
        QCOMPARE(inDialog, std::tuple(uint64_t{0}, 0, false));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QDir::currentPath(), folder);

        const auto [passes, ticked, updated] = run();
        QVERIFY(passes > 0);
        QVERIFY(ticked > 0);
        QVERIFY(updated);
        lastSlot = chained;
        variable.ACCESS_LEVEL = 0;
    }

    void cancellingWritesNothing()
    {
        const QStringList before = QDir(program->folder.path()).entryList(QDir::Files);
        ChooseFile({});
        Trigger("Sparadisplaybildfrg1");
        QCOMPARE(QDir(program->folder.path()).entryList(QDir::Files), before);
    }

    // A file that cannot be written is reported; the program runs on and a second try works.
    void aFailedWriteIsReportedAndTheProgramGoesOn()
    {
        QStringList reports;
        Window().prompts.ReportError = [&reports](const QString& message) { reports << message; };
        const QString path = program->PathOf("no-such-folder/display.bmp");
        ChooseFile(path);
        Trigger("Sparadisplaybild1");
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.front().contains(path), qPrintable(reports.front()));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(Window().Pump().RunPass());

        ChooseFile(program->PathOf("again.bmp"));
        Trigger("Sparadisplaybild1");
        QCOMPARE(reports.size(), 1);
        QVERIFY(QFileInfo::exists(program->PathOf("again.bmp")));
    }
};

SIM_TEST(SnapshotTest, "Snapshots");

#include "snapshot_test.moc"
