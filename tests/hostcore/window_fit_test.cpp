// A scrolled client area sized to its content on a screen.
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
