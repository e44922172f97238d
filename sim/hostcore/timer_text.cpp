// Remaining time of a controller timer.
#include "hostcore/timer_text.h"

#include "core/common.h"
#include "core/timer.h"

// Formats interval less elapsed. The two are compared first because their unsigned difference
// would wrap: 60 less 70 must give 0.
QString RemainingTimeText(uint8_t timer)
{
    const uint32_t interval = TIMER_GetInterval(timer);
    const uint32_t elapsed = TIMER_GetTimeElapsed(timer);
    char text[16];
    C_sTohmsString(elapsed < interval ? interval - elapsed : 0, text, sizeof text);
    return QString::fromLatin1(text);
}
