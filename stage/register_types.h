#pragma once
// Registers every stage type with the type registry, and the UI's raycaster as a default of
// every event system. The app and the tests call it once before the first Engine.
namespace stage {

void RegisterTypes();

}  // namespace stage
