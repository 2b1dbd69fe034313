/*
 * Copies the window factories before the first reset and puts them back after the last, so those a
 * test sets in between go with the guard.
 */
#include "support/state_guard.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/program_state.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"

StateGuard::StateGuard() : m_factories(WindowRegistry::instance().factories())
{
    resetAll();
}

StateGuard::~StateGuard()
{
    resetAll();
    WindowRegistry::instance().setFactories(m_factories);
}

void StateGuard::resetAll()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.destroyAll();
    DataModule::clearExtensions();
    Clock::reset();
    programState().reset();
    // The mask is shared by datasets, so a test's change would outlast it.
    db::Dataset::setDefaultFloatMask(DefaultDisplayFormat);
}
