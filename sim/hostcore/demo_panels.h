// The two front-panel demo pictures and where the live controls sit on them: the display, the
// five keys, the knob, its push button on the second panel, and the status LED. The windows
// place their controls here, and the tool that draws the pictures draws the panel's parts at
// the same places.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

struct DemoKey {
    int tag;  // the front panel's key number: 1 On/Off, 2 Mode, 3 Info, 4 Menu, 5 Escape
    QPoint at;
    const char* hint;
};

struct DemoPanelLayout {
    const char* name;     // object name of the window
    const char* caption;  // until shown, when it takes the main window's caption
    const char* picture;  // file name of the picture
    QSize client;
    QSize pictureSize;
    QRect display;
    std::array<DemoKey, 5> keys;
    QRect knob;
    std::optional<QRect> knobButton;
    QPoint led;
};

constexpr int DEMO_KEY_SIZE = 42;
constexpr int DEMO_LED_SIZE = 15;

constexpr DemoPanelLayout HALVORN_DEMO_PANEL{
    "DemoForm",
    "Demo",
    "halvorn-demo.jpg",
    {596, 240},
    {596, 240},
    {193, 39, 240, 128},
    {{
        {1, {8, 190}, "On/Off [z]"},
        {2, {86, 191}, "Mode [x]"},
        {3, {222, 191}, "Information [c]"},
        {4, {287, 191}, "Menu [v]"},
        {5, {353, 191}, "Back [b]"},
    }},
    {467, 39, 118, 128},
    std::nullopt,
    {20, 101},
};

constexpr DemoPanelLayout MORVANE_DEMO_PANEL{
    "MorvaneDemoForm",
    "Orvo 100 Morvane",
    "morvane-demo.jpg",
    {661, 410},
    {661, 411},
    {209, 43, 240, 128},
    {{
        {1, {81, 78}, "On/Off [z]"},
        {2, {196, 252}, "Mode [x]"},
        {3, {196, 318}, "Information [c]"},
        {4, {424, 252}, "Menu [v]"},
        {5, {424, 318}, "Back [b]"},
    }},
    {281, 257, 96, 96},
    QRect{296, 369, 65, 33},
    {646, 396},
};
