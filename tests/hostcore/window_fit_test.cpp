// A scrolled client area sized to its content on a screen, and a window kept on the screen.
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
