// Sizing a scrolled client area to its content, and keeping a window on its screen.
#include "window_fit.h"

#include <algorithm>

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
