/*
 * Gives the HUD a hidden message panel with an empty label and connects both to a ToastMessage
 * component.
 */
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ToastMessage.h"

namespace sy {

void BuildToast(GameObject& hud) {
    auto& toast = hud.AddComponent<ToastMessage>();
    GameObject& panel = Widget(hud, "Toast", {0.5f, 0.5f}, {0, 420}, {900, 110});
    Image& back = AddImage(panel, Rgb(0x000000, 0.7f), "panel");
    back.raycastTarget = false;  // a message never swallows a tap
    Text& label = AddText(Widget(panel, "Label", {0.5f, 0.5f}, {0, 0}, {860, 90}), "", 44);
    label.raycastTarget = false;
    toast.panel = panel;
    toast.label = label;
    // Only the panel is hidden; the component sits on the HUD object, so it isn't switched off
    // along with its panel.
    panel.SetActive(false);
}

}  // namespace sy
