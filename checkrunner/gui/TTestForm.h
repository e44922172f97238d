// The check window: runs every enrolled check once, one per step, showing the progress, one
// line per failure and a summary; beside them the firmware's failed assertions and the messages
// of firmware and host code, each on its own page. A view over the check runner core.
#pragma once

#include <QWidget>

#include "CheckLog.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;

class TTestForm : public QWidget {
    Q_OBJECT

public:
    explicit TTestForm(QWidget* parent = nullptr);
    ~TTestForm() override;

    // The run of the first activation: every enrolled check, unless TestsDone is set (a run
    // happened, or an assertion or message was logged first). An activation during a run is
    // ignored.
    void FormActivate();

signals:
    // Around the run, so that the host holds its firmware passes meanwhile.
    void RunStarting();
    void RunFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowLogged(CheckLog::Page page, const std::string& line);
    void ShowFailureLine(const QString& line);
    void ShowProgress(int done, int total);
    void ColourProgress(const char* colour);
    void AppendResult(const QString& line);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QProgressBar* ProgressBar;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* TestNameLabel;
    QPlainTextEdit* TestResultMemo;
    QPlainTextEdit* AssertMemo;
    QPlainTextEdit* MessageMemo;
    bool running = false;
};
