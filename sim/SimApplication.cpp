// Window font and exception handler.
#include "SimApplication.h"

#include <QFont>
#include <QMessageBox>

#include <exception>

#include "hostcore/idle_pump.h"

// Delivers events inside a try block, so an exception that escapes a handler becomes a message and
// notify reports the event as unhandled. AppException suspends the idle pump, when one is set,
// until ShowException returns.
SimApplication::SimApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    ShowException = [](const QString& message) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Orvo 100"), message);
    };
}

bool SimApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        AppException(QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        AppException(QStringLiteral("An unknown error occurred."));
    }
    return false;
}

void SimApplication::AppException(const QString& message)
{
    if (idlePump) {
        // Lives to the end of this block, so the message box's own event loop runs under it.
        const IdlePump::Suspension held(*idlePump);
        ShowException(message);
    } else {
        ShowException(message);
    }
}
