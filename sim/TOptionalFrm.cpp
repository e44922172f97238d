// The window of the extra-board cards.
#include "TOptionalFrm.h"

#include <QScreen>

#include "hostcore/card_row.h"

TOptionalFrm::TOptionalFrm(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("OptionalFrm"));
    setWindowTitle(QStringLiteral("Optional Cards"));
    resize(CardRow::DESIGN_CLIENT_SIZE);
}

// The window with its frame, as move() places it. Each division rounds toward zero.
void CentreOnWorkArea(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.left() + area.width() / 2 - outer.width() / 2, area.top() + area.height() / 2 - outer.height() / 2);
}
