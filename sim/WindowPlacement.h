// Where the simulator's windows stand and how large they are: each opens whole on the screen it
// opens on, as large as its content or as much of it as the screen has room for, and scrolls
// where its content is larger; closed and shown again in the same run, a window comes back
// where it was closed.
#pragma once

#include <QSize>

class QWidget;

// The window's client area as large as `content`, or as much of it as the screen has room for
// with the scroll bars it then needs; `extraHeight` (a menu bar) comes on top. The window is
// then moved, as little as it must, to lie whole on the screen.
void FitToScreen(QWidget& window, QSize content, int extraHeight = 0);

// Centres the window with its frame on its screen's work area, as the simulator's windows are
// placed (each division rounds toward zero); a window larger than the work area keeps its top
// left corner on it.
void CentreOnWorkArea(QWidget& window);

// Places the window, with its frame, beside `owner` where it hides none of it (see
// BesideWithin); once its own frame is known it is placed so again.
void PlaceBeside(QWidget& window, const QWidget& owner);

// For a window laid out by its layout: its content scrolls where the window is smaller than it.
// The first time the program shows it, unless its owner has placed it already, the window takes
// its content's size (or its designed size, where larger) as far as the screen has room and is
// centred. Closed, or hidden by the program, it keeps its place for the next show; minimised and
// restored by the window system, it is left alone.
void FitLaidOutWindow(QWidget& window);

// For a window whose size is its own (fixed, or set by its owner): the place it was closed at is
// kept for the next show, and a window not yet placed is centred at its first show.
void KeepWindowPlace(QWidget& window);
