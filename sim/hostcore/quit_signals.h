// The terminal's ways of ending a program (Ctrl+C, a terminate or hang-up signal) turned into
// an ordinary event, so that the program closes as when its window is closed and writes its
// images back instead of dying with them unwritten.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class QuitSignals final : public QObject {
    Q_OBJECT

public:
    // One at a time: catches SIGINT, SIGTERM and SIGHUP until destroyed.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void Received();

private:
    int fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};
