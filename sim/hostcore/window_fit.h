// How large a window's scrolled client area is for its content on a screen: the content whole
// where the screen has room for it, else as much as there is room for, with the scroll bars the
// content then needs; where a window stands so that it is whole on the screen; and where a
// window goes beside another.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The client area for `content` in `room` (the screen's available area less the window's frame
// and bars), when a scroll bar takes `scrollBar` pixels across. A scroll bar appears only on a
// side the content overflows, and takes its width from the other side, which may then overflow
// too.
QSize FitToContent(QSize content, QSize room, int scrollBar);

// Where a window's `frame` goes to lie whole within `area` (the screen's available area), moved
// as little as it must. A frame larger than the area keeps its top left corner on the area, so
// that its title bar stays within reach.
QPoint KeptWithin(QRect frame, QRect area);

// Where a window's frame of size `outer` goes within `area` so that it hides nothing of the
// frame `owner`: right of it, else left of it, else below it, else above it, level with its
// top (or left) edge as far as the area allows. Where none of these has room, the area's
// bottom right corner, away from the owner's top left where the main window's front panel is.
QPoint BesideWithin(QSize outer, QRect owner, QRect area);
