// orvo-sim --benchmark [seconds]: with the controller switched on and nothing else to do (the
// board configuration's panels running), how many firmware passes run per second and how much
// of one processor core the program takes, measured over the given seconds (30 by default), and
// how long after the program's start the display first showed the firmware's picture. Prints the
// figures and closes the window; figures that cannot be written fail the program.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class TMainFrm;

class Benchmark final : public QObject {
public:
    static constexpr int SETTLE_MS = 1000;  // after the first show, before measuring

    // Starts when the event loop runs; the window must outlive it.
    Benchmark(TMainFrm& window, int seconds);
    // False once the figures could not be written (said on the standard error).
    bool FiguresWritten() const { return figuresWritten; }

private:
    void StartMeasuring();
    void Report();

    TMainFrm& window;
    int seconds;
    double firstFrameSeconds = -1;
    unsigned long long passesAtStart = 0;
    double processorAtStart = 0;
    QElapsedTimer wall;
    bool figuresWritten = true;
};
