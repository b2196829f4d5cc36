/*
 * Remembers the result of LookUpSprite per id, computing it on first request.
 */
#include "render/SpriteBook.h"

namespace sy {

const SpriteLook& SpriteBook::Look(const std::string& id) {
    auto it = looks_.find(id);
    if (it == looks_.end()) it = looks_.emplace(id, LookUpSprite(id)).first;
    return it->second;
}

}  // namespace sy
