// The check window's layout, its run and the pages of the two hooks.
#include "TTestForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "CheckRun.h"
#include "Test.h"

namespace {

// Hands back the same pointer with its static type kept, so a widget can be created, named and
// stored in one initialiser of the constructor's list.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Lines are not wrapped, so a long failure line stays on one row and scrolls sideways. The memo
// has no parent until a layout takes it.
QPlainTextEdit* Memo(const char* name)
{
    auto* memo = Named(new QPlainTextEdit, name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// The layout installed on the page makes the page the content's parent; the page itself gets its
// parent from addTab.
QWidget* PageHolding(QWidget* content, const char* name)
{
    auto* page = Named(new QWidget, name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

}  // namespace

// Only PageControl1 gets its parent in the list. The other widgets are adopted later, by the
// layouts and addTab, and are then deleted with the window. TabSheet2 and TabSheet3 start null
// because they are built around memos that must exist first.
TTestForm::TTestForm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      PageControl1(Named(new QTabWidget(this), "PageControl1")),
      TabSheet1(Named(new QWidget, "TabSheet1")),
      TabSheet2(nullptr),
      TabSheet3(nullptr),
      ProgressBar(Named(new QProgressBar, "ProgressBar")),
      Label1(Named(new QLabel(QStringLiteral("Running test: ")), "Label1")),
      Label2(Named(new QLabel(QStringLiteral("0 / 0")), "Label2")),
      TestNameLabel(Named(new QLabel, "TestNameLabel")),
      TestResultMemo(Memo("TestResultMemo")),
      AssertMemo(Memo("AssertMemo")),
      MessageMemo(Memo("MessageMemo"))
{
    setObjectName(QStringLiteral("TestForm"));
    setWindowTitle(QStringLiteral(" Qzo Check runner"));
    resize(1016, 646);

    // The pages keep the lines the log keeps, the newest.
    AssertMemo->setMaximumBlockCount(static_cast<int>(CheckLog::KeptLines));
    MessageMemo->setMaximumBlockCount(static_cast<int>(CheckLog::KeptLines));

    ProgressBar->setTextVisible(false);
    // A range of 0 to 1 with the value 1 draws a full bar before any run; a range of 0 to 0 would
    // show Qt's busy animation instead. FormActivate sets the real range.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(1);
    ColourProgress("black");

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(Label1);
    progressRow->addWidget(Label2);
    progressRow->addStretch();
    auto* tests = new QVBoxLayout(TabSheet1);
    tests->addLayout(progressRow);
    tests->addWidget(ProgressBar);
    tests->addWidget(TestNameLabel);
    // The stretch factor gives the memo all spare height as the window grows.
    tests->addWidget(TestResultMemo, 1);

    TabSheet2 = PageHolding(AssertMemo, "TabSheet2");
    TabSheet3 = PageHolding(MessageMemo, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Tests"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Asserts"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Messages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    // The window's size limits come from the layout now, before the window system's window is
    // made, which would otherwise be told them as it is shown.
    layout->activate();

    // Hooked up last, since ShowLogged uses TabSheet2 and TabSheet3. TestForm is a separate
    // object, not this window. The lambda holds this, so the destructor has to take it out again.
    TestForm->onLogged = [this](CheckLog::Page page, const std::string& line) { ShowLogged(page, line); };
}

// Without this a line logged after the window is gone would call into a destroyed object.
TTestForm::~TTestForm()
{
    TestForm->onLogged = nullptr;
}

void TTestForm::FormActivate()
{
    QElapsedTimer elapsed;
    elapsed.start();
    if (TestForm->TestsDone || running) {
        return;
    }
    const int total = TestList::Count();
    // Setting TestsDone here keeps a later activation from adding the line again. Neither
    // RunStarting nor RunFinished is emitted on this path.
    if (total == 0) {
        AppendResult(QStringLiteral("No tests to run."));
        PageControl1->setCurrentWidget(TabSheet1);
        TestForm->TestsDone = true;
        return;
    }

    // Set before the signal and the loop, because processEvents can deliver another activation,
    // which re-enters FormActivate through changeEvent and must return at once.
    running = true;
    emit RunStarting();
    CheckRun result;
    result.onFailureLine = [this](const std::wstring& line) { ShowFailureLine(QString::fromStdWString(line)); };
    ProgressBar->setRange(0, total);
    ProgressBar->setValue(0);
    bool more = true;
    // The count moves before the check runs: with 3 checks the label reads "1 / 3" while the first
    // is running. RunNext's result ends the loop.
    while (more) {
        ProgressBar->setValue(ProgressBar->value() + 1);
        ShowProgress(ProgressBar->value(), total);
        // The window repaints, and other windows' handlers and timers run, between two checks;
        // no firmware pass runs here, as passes run only when the event loop is about to sleep.
        QCoreApplication::processEvents();
        more = TestList::RunNext(result);
    }
    ShowProgress(total, total);

    for (const std::string& line : result.SummaryLines()) {
        AppendResult(QString::fromStdString(line));
    }
    PageControl1->setCurrentWidget(TabSheet1);
    // Adding the milliseconds to midnight lets QTime format them: 65000 ms gives 00:01:05. The
    // clock wraps after 24 hours.
    AppendResult(QStringLiteral("Time elapsed: ") +
                 QTime(0, 0).addMSecs(static_cast<int>(elapsed.elapsed())).toString(QStringLiteral("hh:mm:ss")));
    // Both flags are settled before RunFinished, so a directly connected slot finds the run over.
    TestForm->TestsDone = true;
    running = false;
    emit RunFinished();
}

void TTestForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes on losing activation as well as on gaining it, so isActiveWindow
    // picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void TTestForm::ShowLogged(CheckLog::Page page, const std::string& line)
{
    const bool assert = page == CheckLog::Page::Asserts;
    (assert ? AssertMemo : MessageMemo)->appendPlainText(QString::fromLatin1(line.c_str()));
    QWidget* sheet = assert ? TabSheet2 : TabSheet3;
    PageControl1->setCurrentWidget(sheet);
    // The title shows the count kept by TestForm, not the memo's number of lines, as the memo
    // drops its oldest lines at its limit.
    PageControl1->setTabText(PageControl1->indexOf(sheet),
                             assert ? QStringLiteral("Asserts (%1)").arg(TestForm->AssertCount)
                                    : QStringLiteral("Messages (%1)").arg(TestForm->MessageCount));
    if (assert) {
        ColourProgress("red");
    }
    show();
}

// Returns to the Tests page even if a logged line has just brought another page forward. Nothing
// after the constructor colours the bar black again, so one failure keeps it red.
void TTestForm::ShowFailureLine(const QString& line)
{
    AppendResult(line);
    ColourProgress("red");
    PageControl1->setCurrentWidget(TabSheet1);
}

void TTestForm::ShowProgress(int done, int total)
{
    Label2->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
}

// setStyleSheet replaces the whole sheet, so the frame rule has to be given again with each
// colour.
void TTestForm::ColourProgress(const char* colour)
{
    ProgressBar->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid gray; }"
                                              "QProgressBar::chunk { background: %1; }")
                                   .arg(QLatin1String(colour)));
}

void TTestForm::AppendResult(const QString& line)
{
    TestResultMemo->appendPlainText(line);
}
