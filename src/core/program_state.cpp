// The reset of the program state; see program_state.h.
#include "core/program_state.h"

#include "core/settings.h"

void ProgramState::reset()
{
    folders = {};
    login = {};
    company = {};
    formats = {};
    currency = {};
    rights = {};
    flags = {};
    activeRate = {};
    windows = {};
    settings().reset();
}
