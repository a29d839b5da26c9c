#pragma once
// A guard for what may happen only once: a finish reported twice, a button pressed again, a
// trigger hit by a second drop. The first First() is true, every later one false.
//
//   void Panel::Finish() {
//       if (!finished_.First()) return;
//       ...
//   }
#include <utility>

namespace wl {

class Once {
public:
    // True the first time only.
    bool First() { return !std::exchange(done_, true); }
    // Whether First() has been asked.
    bool Done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace wl
