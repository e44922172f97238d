// Sizing a scrolled client area to its content, keeping a window on its screen, and placing one
// beside another.
#include "window_fit.h"

#include <algorithm>
#include <array>

QSize FitToContent(QSize content, QSize room, int scrollBar)
{
    QSize client = content;
    bool scrollsAcross = client.width() > room.width();
    bool scrollsDown = client.height() > room.height();
    // Each bar that appears may leave too little room the other way: two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        client = content + QSize(scrollsDown ? scrollBar : 0, scrollsAcross ? scrollBar : 0);
        scrollsAcross = client.width() > room.width();
        scrollsDown = client.height() > room.height();
    }
    return client.boundedTo(room);
}

QPoint KeptWithin(QRect frame, QRect area)
{
    const auto within = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {within(frame.x(), frame.width(), area.x(), area.width()),
            within(frame.y(), frame.height(), area.y(), area.height())};
}

QPoint BesideWithin(QSize outer, QRect owner, QRect area)
{
    const std::array<QRect, 4> beside = {
        QRect(QPoint(owner.right() + 1, owner.top()), outer),
        QRect(QPoint(owner.left() - outer.width(), owner.top()), outer),
        QRect(QPoint(owner.left(), owner.bottom() + 1), outer),
        QRect(QPoint(owner.left(), owner.top() - outer.height()), outer),
    };
    for (const QRect& place : beside) {
        const QRect kept(KeptWithin(place, area), outer);
        if (area.contains(kept) && !kept.intersects(owner)) {
            return kept.topLeft();
        }
    }
    return KeptWithin(QRect(area.bottomRight() - QPoint(outer.width() - 1, outer.height() - 1), outer), area);
}
