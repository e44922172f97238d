// The base boards of each board configuration, as a table.
#include "BaseBoards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cstdint>
#include <initializer_list>

#include "TIOB_BigBase.h"

namespace {

// Where the panel sits in its box, and how much larger the box is.
constexpr QPoint PANEL_PLACE{3, 14};
constexpr QSize BOX_MARGIN{6, 16};
constexpr int BOX_GAP = 1;
constexpr int CONFIGURATION_COUNT = 11;

constexpr uint16_t Inputs(std::initializer_list<int> numbers)
{
    uint16_t mask = 0;
    for (int number : numbers) {
        mask |= static_cast<uint16_t>(1u << (number - 1));
    }
    return mask;
}

constexpr uint16_t Configurations(std::initializer_list<int> numbers)
{
    uint16_t mask = 0;
    for (int number : numbers) {
        mask |= static_cast<uint16_t>(1u << number);
    }
    return mask;
}

// Slider positions of Ai1.. (tenths of a degree; the sliders beyond `sliders` keep theirs) and
// the digital inputs switched on (bit n for Di n + 1).
struct Preset {
    int16_t positions[BigBaseBoard::TEMPERATURE_INPUTS];
    int sliders;
    uint16_t inputsOn;
};

constexpr uint16_t HEAT_PUMP_INPUTS = Inputs({1, 2, 3, 6, 8, 10});

constexpr Preset LW_HEAT{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr Preset LW_EXT{{317, -21, 497, 202, 503, 201, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr Preset AW_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr Preset AW_COMP_EXT{{0, 0, -50, 0, 750, 0, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr Preset AW_COMP_FIXED{{781, 318, 250, 109, -54, 0, 250, 212, 100}, 9, HEAT_PUMP_INPUTS};
constexpr Preset AW_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, Inputs({10})};
constexpr Preset AW_HEAT_FIXED{{323, -51, 619, 201, 0, 318, 250}, 7, 0};
constexpr Preset RE_COMP_FIRST{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr Preset RE_COMP_OTHER{{578, 588, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr Preset RE_COMP_OTHER_EXT{{578, 588, 497, 497, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr Preset AWRE_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, Inputs({1, 2, 3, 6, 8})};
constexpr Preset AWRE_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, 0};

struct BaseBoardBox {
    uint16_t configurations;
    const char* name;
    const char* caption;
    int variant;
    int address;
    const Preset* preset;
    const char* label16 = nullptr;  // the analog output's caption, where the configuration gives one
};

const BaseBoardBox BOXES[] = {
    {Configurations({1}), "IOFrame1", "IOB37702 - Värmesystem", 0, 0, &LW_HEAT},
    {Configurations({2}), "IOFrame1", "IOB37702 - Värmesystem", 1, 0, &LW_EXT},
    {Configurations({3}), "IOFrame1", "IOB37702 - Värmesystem", 2, 0, &LW_HEAT},
    {Configurations({4}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP},
    {Configurations({4}), "IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, 0, &AW_HEAT},
    {Configurations({5}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP_EXT},
    {Configurations({5}), "IOFrame2", "IOB37702 - Värmesystem", 5, 0, &AW_HEAT, "SV1"},
    {Configurations({6}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP_FIXED},
    {Configurations({6}), "IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, 0, &AW_HEAT_FIXED},
    {Configurations({7, 8}), "IOFrame0", "IOB37702 - Kompressor 1", 3, 0, &RE_COMP_FIRST},
    {Configurations({7}), "IOFrame1", "IOB37702 - Kompressor 2", 3, 1, &RE_COMP_OTHER},
    {Configurations({7}), "IOFrame2", "IOB37702 - Kompressor 3", 3, 2, &RE_COMP_OTHER},
    {Configurations({7}), "IOFrame3", "IOB37702 - Kompressor 4", 3, 3, &RE_COMP_OTHER},
    {Configurations({8}), "IOFrame1", "IOB37702 - Kompressor 2", 3, 1, &RE_COMP_OTHER_EXT},
    {Configurations({9, 10}), "IOFrame0", "IOB37702 - Kompressor 1", 7, 0, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame1", "IOB37702 - Kompressor 2", 7, 1, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame2", "IOB37702 - Kompressor 3", 7, 2, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame3", "IOB37702 - Kompressor 4", 7, 3, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame10", "IOB37702 - Värme 1", 8, 0, &AWRE_HEAT},
    {Configurations({9, 10}), "IOFrame11", "IOB37702 - Värme 2", 8, 1, &AWRE_HEAT},
};

// The address first: the real-estate variant takes its captions from it.
void SetUp(TIOB_BigBase& panel, const BaseBoardBox& box)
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
    if (configuration < 0 || configuration >= CONFIGURATION_COUNT) {
        return made;
    }
    for (const BaseBoardBox& box : BOXES) {
        if (((box.configurations >> configuration) & 1) == 0) {
            continue;
        }
        auto* group = new QGroupBox(QString::fromUtf8(box.caption), parent);
        group->setObjectName(QLatin1String(box.name));
        auto* panel = new TIOB_BigBase(group);
        SetUp(*panel, box);
        panel->move(PANEL_PLACE);
        group->setGeometry(QRect(at, panel->size() + BOX_MARGIN));
        group->show();
        at.setX(group->geometry().right() + 1 + BOX_GAP);
        made.push_back(group);
    }
    return made;
}
