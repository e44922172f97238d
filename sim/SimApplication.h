// The application object of the simulator: the window font, and the handler of an exception
// that escapes an event handler. Such an exception is shown and the program goes on: a typed
// value a window failed to check, say, must never end the program with its images unwritten.
#pragma once

#include <QApplication>

#include <functional>

class IdlePump;

class SimApplication final : public QApplication {
public:
    SimApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Passes are held while an exception is shown.
    void SetIdlePump(IdlePump* pump) { idlePump = pump; }
    // How an exception is shown: a message box unless replaced.
    std::function<void(const QString& message)> ShowException;

private:
    void AppException(const QString& message);

    IdlePump* idlePump = nullptr;
};
