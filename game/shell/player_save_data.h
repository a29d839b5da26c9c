#pragma once
// The two progress keys the map reads and writes, straight to the settings store.
namespace wl {

class PlayerSaveData {
public:
    // "LastLevel": 0-based index of the chapter last entered (0 when missing).
    static int GetLastLevel();
    static void SetLastLevel(int value);
    // "PassedLevel": highest level index passed; negative values read as 0.
    static int GetPassedLevel();
    // Writes only when `value` is above the stored level: it is only ever raised.
    static void SetPassedLevel(int value);
};

}  // namespace wl
