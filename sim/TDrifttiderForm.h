// The operating-times window: once a second, unit E21's operating times, average compressor
// output, starts and electric additional-heat energy in total and since the last reset of the
// short-time values, and a table of last and this month.
#pragma once

#include <QHash>

#include "LiveWindow.h"

class QLabel;
class QTableWidget;

class TDrifttiderForm final : public LiveWindow {
    Q_OBJECT

public:
    explicit TDrifttiderForm(QWidget* owner);

    void Refresh() override;
    // "Nollställ": the short-time values start again from 0.
    void Button_ResetKompClick();

private:
    QWidget* BuildTotals();
    QWidget* BuildShortTime();
    QTableWidget* BuildMonthGrid();
    QLabel* Value(const char* name);

    QHash<QString, QLabel*> values;
    QTableWidget* MonthGrid;
};
