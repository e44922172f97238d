// The start-up's required answers: the hot-water tank keeps its unset value 2 until the
// installer answers it, and the variable-changed hook refuses to complete the start-up before.
#include "ui/start_up.h"

#include <cstdio>

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "ui/widgets.h"

namespace {

struct RequiredAnswer {
    uint16_t variable_id;
    int32_t unanswered;  // the value the variable keeps until the row is answered
    uint16_t row;        // the start-up row that asks for it
};

constexpr RequiredAnswer kRequiredAnswers[] = {
    {ID_DHW_E41_F31_INSTALLED, 2, TXT_INFO_HOT_WATER_TANK},
};

}  // namespace

uint16_t UI_StartUpUnansweredRow()
{
    for (const RequiredAnswer& answer : kRequiredAnswers) {
        if (VARIABLE_Get(answer.variable_id) == answer.unanswered) {
            return answer.row;
        }
    }
    return 0;
}

void UI_ShowStartUpUnanswered(uint16_t row)
{
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    C_SplitString(TEXT_GetString(row), caption, value);
    char message[2 * C_LINE_SIZE];
    std::snprintf(message, sizeof message, "%s %s", TEXT_GetString(TXT_START_UP_ANSWER_FIRST), caption);
    UI_ShowMessage(message);
}
