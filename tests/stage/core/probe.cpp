/*
 * Gives the test types' fields and methods the names by which they can be reached from text, and
 * holds the one list of hook calls that the tests share.
 */
#include "tests/stage/core/probe.h"

namespace stage::testing {

// Built on the first call and kept until the program ends, so entries stay across tests until a
// test clears them.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

STAGE_REGISTER(Probe) {
    t.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("items", &Probe::items)
        .Field("onPing", &Probe::onPing);
    t.Method("Ping", &Probe::Ping)
        .Method("Add", &Probe::Add)
        .Method("Say", &Probe::Say)
        .Method("Fail", &Probe::Fail);
}

STAGE_REGISTER(Point) {
    t.Field("x", &Point::x).Field("note", &Point::note);
}

STAGE_REGISTER(Recorder) {
    t.Field("point", &Recorder::point)
        .Field("points", &Recorder::points)
        .Field("mood", &Recorder::mood)
        .Field("tint", &Recorder::tint)
        .Field("offset", &Recorder::offset);
}

}  // namespace stage::testing
