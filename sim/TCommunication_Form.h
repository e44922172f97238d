// The communication window: the controller's output rotation and its broadcasts to the extra
// boards, and the output cache with the variable behind each slot, ten times a second.
#pragma once

#include "LiveWindow.h"

class QLabel;
class QTableWidget;
class ShapeWidget;
struct CommunicationStreamState;

class TCommunication_Form final : public LiveWindow {
    Q_OBJECT

public:
    explicit TCommunication_Form(QWidget* owner);

    void Refresh() override;

private:
    // Object names of one stream panel's heading and value controls.
    struct StreamNames {
        const char* heading;
        const char* headingName;
        const char* period;
        const char* flag;
        const char* perRotation;
        const char* steps;
    };
    // The value controls of one stream panel.
    struct StreamView {
        QLabel* period = nullptr;
        ShapeWidget* flag = nullptr;
        QLabel* perRotation = nullptr;
        QLabel* steps = nullptr;
        void Show(const CommunicationStreamState& state) const;
    };

    QWidget* BuildStreamPanel(const StreamNames& names, StreamView& view);
    QTableWidget* BuildGrid();

    StreamView outputs;
    StreamView broadcasts;
    QTableWidget* StringGrid;
};
