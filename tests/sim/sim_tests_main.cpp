// sim-tests <area>: runs the widget tests of one area on the offscreen platform (the area
// names are those the test files register; ctest runs each in its own process).
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

#include "SimApplication.h"
#include "sim_tests.h"

std::map<std::string, SimTestFactory>& SimTests()
{
    static std::map<std::string, SimTestFactory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The settings file of the tests' own, never the one beside the program.
    QTemporaryDir settings;
    if (qEnvironmentVariableIsEmpty("ORVO_SETTINGS_DIR")) {
        qputenv("ORVO_SETTINGS_DIR", settings.path().toLocal8Bit());
    }
    SimApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const auto test = argc > 1 ? SimTests().find(argv[1]) : SimTests().end();
    if (test == SimTests().end()) {
        std::fprintf(stderr, "usage: sim-tests <area> [QtTest options]; areas:");
        for (const auto& [area, factory] : SimTests()) {
            std::fprintf(stderr, " %s", area.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::unique_ptr<QObject> object = test->second();
    argv[1] = argv[0];
    return QTest::qExec(object.get(), argc - 1, argv + 1);
}
