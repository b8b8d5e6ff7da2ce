/*
 * Maps indices 0..14 to TAirState members through member pointers in declaration order, so
 * field(TAirState::fDb) reaches db.
 */
#include "thermo/AirState.h"

namespace pelkaron {

namespace {

constexpr double TAirState::*kFields[TAirState::kFieldCount] = {
    &TAirState::pa, &TAirState::db, &TAirState::wb, &TAirState::ha, &TAirState::wa,
    &TAirState::rh, &TAirState::td, &TAirState::pv, &TAirState::ps, &TAirState::ro,
    &TAirState::cp, &TAirState::v,  &TAirState::k,  &TAirState::mu, &TAirState::ma};

} // namespace

// The index must lie in 0..14; it goes straight into the table.
double& TAirState::field(int index) { return this->*kFields[index]; }

double TAirState::field(int index) const { return this->*kFields[index]; }

} // namespace pelkaron
