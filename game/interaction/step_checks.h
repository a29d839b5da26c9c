#pragma once
// Checks of sequence steps as scene data left them, for the content validator: a step
// outside any sequencer, a named message nothing can receive, a missing trigger or
// relay target, a drag without a target, a path step without a path, a drop target that
// nothing can hit. Warnings (content that loads but would not play as meant): a drop spot
// that starts hidden, a painted or wiped picture with no check points, a hand step that the
// release ending the step before it ends at once.
#include "game/presentation/my_message.h"
#include "stage/core/type_registry.h"

namespace wl {

class UIInteractiveItem;
class CallExternalMethod;
class SendMessageOneTime;
class SendEventOneTime;
class ItemRelay;
class UIInteractiveTriggerItem;
class ClickOneTime;
class FollowMouse;
class PathMove;
class ImageChange;
class ItemHandStep;
class ItemCarry;
class TriggerActivation;

namespace StepChecks {
// A message with a receiver object must name a method that a component there has.
void Message(const MyMessage& message, const char* field, stage::DataContext& ctx);

void Step(const UIInteractiveItem& step, stage::DataContext& ctx);
void External(const CallExternalMethod& step, stage::DataContext& ctx);
void SendOnce(const SendMessageOneTime& step, stage::DataContext& ctx);
void SendEvent(const SendEventOneTime& step, stage::DataContext& ctx);
void Relay(const ItemRelay& step, stage::DataContext& ctx);
void TriggerItem(const UIInteractiveTriggerItem& step, stage::DataContext& ctx);
void Click(const ClickOneTime& step, stage::DataContext& ctx);
void Drag(const FollowMouse& step, stage::DataContext& ctx);
void Path(const PathMove& step, stage::DataContext& ctx);
void Picture(const ImageChange& picture, stage::DataContext& ctx);
void Hand(const ItemHandStep& step, stage::DataContext& ctx);
void Carry(const ItemCarry& step, stage::DataContext& ctx);
// A drop target with no collider that no drag or trigger check listing it will add: nothing
// can ever arrive on it.
void DropTarget(const TriggerActivation& target, stage::DataContext& ctx);
}  // namespace StepChecks

}  // namespace wl
