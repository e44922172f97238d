// The front panel's pictures, drawn at start-up: the knob in twelve positions (a twelfth of a
// turn each, one per knob step) and the glyph of the Escape key.
#pragma once

#include <QPixmap>
#include <QVector>

constexpr int KNOB_FRAME_COUNT = 12;
constexpr int KNOB_PICTURE_SIZE = 80;

// Frame n shows the knob turned n steps to the right.
QVector<QPixmap> KnobFrames();
QPixmap EscapeGlyph();
