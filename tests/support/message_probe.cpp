/*
 * Both handlers append to one shared list, so the order between Play and Done messages is kept
 * too.
 */
#include "tests/support/message_probe.h"

#include "stage/core/time.h"

namespace stage::testing {

STAGE_REGISTER(MessageProbe) {
    t.Method("Play", &MessageProbe::Play).Method("Done", &MessageProbe::Done);
}

void MessageProbe::Play() {
    received.emplace_back("Play", Time::Now());
}

void MessageProbe::Done() {
    received.emplace_back("Done", Time::Now());
}

}  // namespace stage::testing
