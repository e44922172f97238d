// A scrolled client area sized to its content on a screen, a window kept on the screen, and one
// placed beside another.
#include <gtest/gtest.h>

#include "hostcore/window_fit.h"

TEST(WindowFit, TheContentWholeWhereItFitsElseTheRoomWithTheBarsItNeeds)
{
    constexpr int BAR = 15;
    const QSize room(1900, 1000);
    struct Case {
        QSize content;
        QSize client;
    };
    const Case cases[] = {
        {{800, 500}, {800, 500}},
        {{1900, 1000}, {1900, 1000}},
        // Too wide: the bar below adds to the height, which still fits.
        {{2500, 600}, {1900, 615}},
        // Too wide, and the bar below makes it too tall: both bars.
        {{2500, 990}, {1900, 1000}},
        // Too tall: the bar beside adds to the width, which still fits.
        {{1200, 1400}, {1215, 1000}},
        // Too tall, and the bar beside makes it too wide.
        {{1890, 1400}, {1900, 1000}},
        {{3000, 2000}, {1900, 1000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitToContent(c.content, room, BAR), c.client) << c.content.width() << "x" << c.content.height();
    }
}

// The check window stood at -108,-23 on an 800 x 600 screen: a window is moved onto the screen,
// as little as it must, and one too large for it keeps its top left corner there.
TEST(WindowFit, AWindowIsMovedOntoItsScreenAsLittleAsItMust)
{
    const QRect area(0, 24, 800, 576);  // below a top panel
    struct Case {
        QRect frame;
        QPoint kept;
    };
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100}},
        {{-108, -23, 700, 500}, {0, 24}},
        {{600, 500, 400, 300}, {400, 300}},
        {{-108, -23, 1016, 646}, {0, 24}},
        {{300, 200, 1016, 200}, {0, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptWithin(c.frame, area), c.kept) << c.frame.x() << "," << c.frame.y();
    }
}

// The notice beside the main window hides none of it where the screen has room: right of it,
// else left, below, above, level with it as far as the screen allows; else in the screen's
// bottom right corner.
TEST(WindowFit, AWindowBesideAnotherHidesNoneOfItWhereTheScreenHasRoom)
{
    const QRect area(0, 0, 1920, 1080);
    const QSize notice(400, 150);
    struct Case {
        const char* where;
        QRect owner;
        QPoint placed;
    };
    const Case cases[] = {
        {"right", {700, 300, 500, 400}, {1200, 300}},
        {"right, moved up to stay on the screen", {700, 1000, 500, 80}, {1200, 930}},
        {"left", {1600, 300, 320, 400}, {1200, 300}},
        {"below", {0, 0, 1920, 500}, {0, 500}},
        {"above", {0, 600, 1920, 480}, {0, 450}},
        {"no room: the bottom right corner", {0, 0, 1800, 1000}, {1520, 930}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BesideWithin(notice, c.owner, area), c.placed) << c.where;
    }
}
