/*
 * Answers what size a rectangle asks a layout for, per axis, by trying sources in turn. An active
 * LayoutElement is asked first; a negative result means "not set" and passes the question on. Only
 * the preferred size has further sources, the object's graphic and then its current rectangle,
 * while minimum and flexible sizes fall to 0.
 */
#include "stage/ui/layout_element.h"

#include <algorithm>

#include "stage/ui/image.h"
#include "stage/ui/text.h"

namespace stage {

STAGE_REGISTER(LayoutElement) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    t.Method("SetPreferredWidth", &LayoutElement::SetPreferredWidth);
    t.Method("SetPreferredHeight", &LayoutElement::SetPreferredHeight);
}

namespace {
const LayoutElement* ElementOf(const RectTransform* rect) {
    if (!rect) return nullptr;
    const LayoutElement* e = rect->GetComponent<LayoutElement>();
    // A disabled element counts as absent, so switching it off restores the fallback sizes.
    return e && e->IsActiveAndEnabled() ? e : nullptr;
}

float Pick(const LayoutElement* e, float LayoutElement::*width, float LayoutElement::*height,
           int axis) {
    if (!e) return -1;
    return axis == 0 ? e->*width : e->*height;
}

// What the object's own graphic asks for; below 0 when it has none.
float ContentSize(const RectTransform* rect, int axis) {
    // Text comes before Image, so an object with both active is sized by its text.
    if (const Text* t = rect->GetComponent<Text>(); t && t->IsActiveAndEnabled())
        return axis == 0 ? t->PreferredWidth() : t->PreferredHeight();
    if (const Image* i = rect->GetComponent<Image>(); i && i->IsActiveAndEnabled() && i->sprite) {
        Vec2 s = i->sprite->PixelSize();
        return axis == 0 ? s.x : s.y;
    }
    return -1;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    float v = Pick(ElementOf(rect), &LayoutElement::minWidth, &LayoutElement::minHeight, axis);
    return std::max(v, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The fallbacks below dereference rect, so null has to leave here.
    if (!rect) return 0;
    float v = Pick(ElementOf(rect), &LayoutElement::preferredWidth, &LayoutElement::preferredHeight,
                   axis);
    // An explicit 0 counts as set and stops the fallback.
    if (v < 0) v = ContentSize(rect, axis);
    if (v < 0) v = axis == 0 ? rect->Size().x : rect->Size().y;
    // With preferred 50 and minimum 80 the answer is 80.
    return std::max(v, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    float v =
        Pick(ElementOf(rect), &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight, axis);
    return std::max(v, 0.0f);
}

}  // namespace stage
