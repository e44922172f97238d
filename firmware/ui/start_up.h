// The answers a start-up cannot complete without, and the message that names the start-up row
// still to answer.
#pragma once

#include <cstdint>

// The text of the first start-up row whose answer is still missing; 0 when every one is given.
uint16_t UI_StartUpUnansweredRow();
// Shows "Please answer first:" followed by the caption of the row's text.
void UI_ShowStartUpUnanswered(uint16_t row);
