// Sizing a scrolled client area to its content.
#include "window_fit.h"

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
