// The base boards of each board configuration as panels in their boxes.
#include "BaseBoards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "BaseBoardFittings.h"
#include "TIOB_BigBase.h"

namespace {

// Where the panel sits in its box, and how much larger the box is.
constexpr QPoint PANEL_PLACE{3, 14};
constexpr QSize BOX_MARGIN{6, 16};
constexpr int BOX_GAP = 1;

// The address first: the real-estate variant takes its captions from it.
void SetUp(TIOB_BigBase& panel, const BaseBoardFitting& box)
{
    panel.BoardAddress->setText(QString::number(box.address));
    panel.ComboBox1->setCurrentIndex(box.variant);
    panel.ComboBox1Change();
    if (box.label16 != nullptr) {
        panel.Label16->setText(QString::fromUtf8(box.label16));
    }
    for (int slider = 0; slider < box.preset->sliders; ++slider) {
        panel.Ai[slider]->setValue(box.preset->positions[slider]);
    }
    for (int input = 0; input < BigBaseBoard::DIGITAL_INPUTS; ++input) {
        panel.Di[input]->setChecked(((box.preset->inputsOn >> input) & 1) != 0);
    }
}

}  // namespace

std::vector<QGroupBox*> MakeBaseBoardBoxes(QWidget* parent, int configuration, QPoint at)
{
    std::vector<QGroupBox*> made;
    for (const BaseBoardFitting* box : BaseBoardsOf(configuration)) {
        auto* group = new QGroupBox(QString::fromUtf8(box->caption), parent);
        group->setObjectName(QLatin1String(box->name));
        auto* panel = new TIOB_BigBase(group);
        SetUp(*panel, *box);
        panel->move(PANEL_PLACE);
        group->setGeometry(QRect(at, panel->size() + BOX_MARGIN));
        group->show();
        at.setX(group->geometry().right() + 1 + BOX_GAP);
        made.push_back(group);
    }
    return made;
}
