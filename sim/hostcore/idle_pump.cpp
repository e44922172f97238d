// The idle pass on the event dispatcher's about-to-block signal.
#include "hostcore/idle_pump.h"

#include <QAbstractEventDispatcher>

#include <utility>

// Runs the stored pass from the dispatcher's aboutToBlock signal over a direct connection, so it
// executes before the thread sleeps; RunPass drops the signal while the pump is suspended or a
// pass is still running.
IdlePump::IdlePump(std::function<void()> pass, QObject* parent) : QObject(parent), pass(std::move(pass)) {}

void IdlePump::Start()
{
    // A second Start keeps the existing connection; another one would call RunPass twice per
    // signal.
    if (!connection) {
        connection = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                             &IdlePump::RunPass, Qt::DirectConnection);
    }
}

void IdlePump::Stop()
{
    disconnect(connection);
    connection = {};
}

bool IdlePump::RunPass()
{
    if (suspensions > 0 || inPass) {
        return false;
    }
    inPass = true;
    pass();
    inPass = false;
    ++passes;
    return true;
}

void IdlePump::Suspend()
{
    ++suspensions;
}

void IdlePump::Resume()
{
    if (suspensions > 0) {
        --suspensions;
    }
}
