// The access-code entry that sets the access level.
#pragma once

bool UI_AccessLevelScreen(bool entered);
