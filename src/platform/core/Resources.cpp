/*
 * Stores templates by name and serves lookups, with a static entry that goes through the current
 * world.
 */
#include "platform/core/Resources.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sy {

void Resources::Register(Template tmpl) {
    // Copied before tmpl is moved from; a name already registered gets its template replaced.
    std::string name = tmpl.name();
    templates_[name] = std::move(tmpl);
}

Template Resources::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? Template() : it->second;
}

Template Resources::Load(const std::string& name) {
    Template t = World::Current().resources().Find(name);
    if (!t) Log::Error("Resources: no template named \"{}\"", name);
    return t;
}

}  // namespace sy
