// The base I/O boards that the board configurations have: per configuration the group boxes
// "IOFrame<n>", each holding a base board panel with its caption, variant, address and preset
// inputs. The other boards of a configuration are not built here.
#pragma once

#include <QPoint>

#include <vector>

class QGroupBox;
class QWidget;

// Builds the base boards of `configuration` into `parent`, side by side from `at`, and returns
// their boxes; none for a configuration without base boards (0, 255 or any unknown number).
std::vector<QGroupBox*> MakeBaseBoardBoxes(QWidget* parent, int configuration, QPoint at);
