// The window of the extra-board cards. It holds no controls and no logic of its own: the main
// window puts the cards and the collapse button on it, sizes it and shows or hides it.
#pragma once

#include <QWidget>

class TOptionalFrm final : public QWidget {
    Q_OBJECT

public:
    // A window of its own on top of `owner`, hidden until a card is added.
    explicit TOptionalFrm(QWidget* owner);
};

// Centres the window on its screen's work area, as the simulator's windows are placed.
void CentreOnWorkArea(QWidget& window);
