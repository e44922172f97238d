// How large a window's scrolled client area is for its content on a screen: the content whole
// where the screen has room for it, else as much as there is room for, with the scroll bars the
// content then needs.
#pragma once

#include <QSize>

// The client area for `content` in `room` (the screen's available area less the window's frame
// and bars), when a scroll bar takes `scrollBar` pixels across. A scroll bar appears only on a
// side the content overflows, and takes its width from the other side, which may then overflow
// too.
QSize FitToContent(QSize content, QSize room, int scrollBar);
