// The window of the extra-board cards.
#include "TOptionalFrm.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "hostcore/card_row.h"

TOptionalFrm::TOptionalFrm(QWidget* owner) : QWidget(owner, Qt::Window), canvas(new QWidget)
{
    setObjectName(QStringLiteral("OptionalFrm"));
    setWindowTitle(QStringLiteral("Optional Cards"));
    canvas->setObjectName(QStringLiteral("CardCanvas"));
    canvas->setFixedSize(CardRow::DESIGN_CLIENT_SIZE);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(canvas);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(CardRow::DESIGN_CLIENT_SIZE);
    // The window's size limits come from the layout now, before the window system's window is
    // made, which would otherwise be told them as it is shown.
    layout->activate();
}
