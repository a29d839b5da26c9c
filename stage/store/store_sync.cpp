#include "stage/store/store_sync.h"

namespace stage {

// A committed SQLite write (WAL, synchronous=FULL) is durable when it returns.
void SettingsFileWritten(const std::string&) {}

}  // namespace stage
