/*
 * Registers both counting methods so that messages can call them by name.
 */
#include "tests/game/interaction/message_counter.h"

namespace wl::testing {

STAGE_REGISTER(MessageCounter) {
    t.Method("Done", &MessageCounter::Done).Method("Started", &MessageCounter::Started);
}

}  // namespace wl::testing
