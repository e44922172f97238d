// An exception that escapes an event handler is shown, with the passes held, and the program
// goes on.
#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

#include "SimApplication.h"
#include "hostcore/idle_pump.h"
#include "sim_tests.h"

namespace {

// A handler that fails the way an unchecked conversion of typed text would.
class FailingReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            throw std::invalid_argument("'12,x' is not a valid number");
        }
        return QObject::event(event);
    }
};

}  // namespace

class AppExceptionTest : public QObject {
    Q_OBJECT

private slots:
    void theExceptionIsShownAndTheProgramGoesOn()
    {
        auto& app = static_cast<SimApplication&>(*qApp);
        IdlePump pump([] {});
        app.SetIdlePump(&pump);
        QStringList shown;
        bool heldWhileShown = false;
        app.ShowException = [&](const QString& message) {
            shown << message;
            heldWhileShown = pump.IsSuspended();
        };
        FailingReceiver receiver;

        QEvent sent(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &sent);
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::processEvents();

        QCOMPARE(shown, QStringList({QStringLiteral("'12,x' is not a valid number"),
                                     QStringLiteral("'12,x' is not a valid number")}));
        QVERIFY(heldWhileShown);
        QVERIFY(!pump.IsSuspended());
        app.SetIdlePump(nullptr);
    }
};

SIM_TEST(AppExceptionTest, "AppException");

#include "app_exception_test.moc"
