/*
 * Describes the money bundle and its flying coin icon as templates built in code, and registers
 * both. MoneyCollectorItem loads the icon by the name "moneyUI", so that name must stay the same
 * in both places.
 */
#include "production/MoneyTemplates.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "production/MoneyCollectorItem.h"

namespace sy {

Template MoneyItemCollectorTemplate() {
    return Template("MoneyItemCollector", [](GameObject& root) {
        root.AddComponent<MoneyCollectorItem>();
        auto& mesh = root.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Box;
        mesh.size = {0.45f, 0.18f, 0.4f};
        // Half the height of 0.18, so a centred box stands on its origin.
        mesh.offset = {0.0f, 0.09f, 0.0f};
        mesh.setColor({0.26f, 0.63f, 0.28f, 1.0f});
    });
}

Template MoneyIconTemplate() {
    return Template("moneyUI", [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.sizeDelta = {70.0f, 70.0f};
        auto& image = root.AddComponent<Image>();
        image.sprite = "coin";
        // Keeps the flying coin from catching clicks meant for widgets beneath it.
        image.raycastTarget = false;
    });
}

void RegisterMoneyTemplates(World& world) {
    world.resources().Register(MoneyItemCollectorTemplate());
    world.resources().Register(MoneyIconTemplate());
}

}  // namespace sy
