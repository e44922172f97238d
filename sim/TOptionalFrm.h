// The window of the extra-board cards. It holds no controls and no logic of its own: the main
// window puts the cards and the collapse button on its canvas, sizes it and shows or hides it.
// The canvas scrolls where the window is smaller than it.
#pragma once

#include <QWidget>

class TOptionalFrm final : public QWidget {
    Q_OBJECT

public:
    // A window of its own on top of `owner`, hidden until a card is added.
    explicit TOptionalFrm(QWidget* owner);

    // Where the cards and the collapse button go.
    QWidget* Canvas() const { return canvas; }

private:
    QWidget* canvas;
};
