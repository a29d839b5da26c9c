#pragma once
// Run state kept in process-wide statics (lists of live things, names handed out, records of
// single instances) registers a reset here. Every Engine runs all resets when it is
// constructed, so an Engine always starts from the same state, however many ran before it.
//
// Register in the file that defines the static, so the two are always linked together:
//   STAGE_RUN_STATE_RESET(KeptKeys) { DontDestoryGO::keyNameList.clear(); }
namespace stage::RunState {

using ResetFn = void (*)();
// Adds a reset (once per function). Returns true, so it can initialise a static.
bool Register(ResetFn reset);
// Runs every registered reset, in the order they were registered.
void ResetAll();

}  // namespace stage::RunState

#define STAGE_RUN_STATE_RESET(name)                                        \
    static void stage_run_state_reset_##name();                            \
    [[maybe_unused]] static const bool stage_run_state_registered_##name = \
        ::stage::RunState::Register(&stage_run_state_reset_##name);        \
    static void stage_run_state_reset_##name()
