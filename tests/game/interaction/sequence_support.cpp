/*
 * Registers the fixture's component types, so that scene JSON can name them.
 */
#include "tests/game/interaction/sequence_fixture.h"

namespace wl::testing {

STAGE_REGISTER(ProbeStep) {}
STAGE_REGISTER(Receiver) {
    t.Method("Ping", &Receiver::Ping).Method("Pong", &Receiver::Pong);
}

}  // namespace wl::testing
