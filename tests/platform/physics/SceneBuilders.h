#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace sy::test {

// A solid box whose top face is at `top`, spanning [x0, x1] × [z0, z1], `thickness` deep.
inline BoxCollider& AddBlock(World& w, std::string name, glm::vec3 min, glm::vec3 max) {
    GameObject& o = w.CreateObject(std::move(name));
    o.transform().setPosition((min + max) * 0.5f);
    auto& box = o.AddComponent<BoxCollider>();
    box.setSize(max - min);
    return box;
}

inline BoxCollider& AddFloor(World& w, std::string name, float x0, float x1, float z0, float z1,
                             float top = 0.0f, float thickness = 0.2f) {
    auto& box = AddBlock(w, std::move(name), {x0, top - thickness, z0}, {x1, top, z1});
    box.walkable = true;
    return box;
}

inline BoxCollider& AddZone(World& w, std::string tag, glm::vec3 min, glm::vec3 max) {
    auto& box = AddBlock(w, tag + " zone", min, max);
    box.setTrigger(true);
    box.gameObject().setTag(std::move(tag));
    return box;
}

inline CharacterController& AddMover(World& w, glm::vec3 feet, std::string tag = "Player") {
    GameObject& o = w.CreateObject("mover");
    o.setTag(std::move(tag));
    o.transform().setPosition(feet);
    return o.AddComponent<CharacterController>();
}

// Writes down the trigger calls its object receives, as "enter Deliver" (the other's tag).
// Floors and other untagged colliders are left out unless asked for.
class TriggerLog : public Component {
  public:
    std::vector<std::string> lines;
    bool withUntagged = false;
    void OnTriggerEnter(Collider& other) override { Note("enter ", other); }
    void OnTriggerStay(Collider& other) override { Note("stay ", other); }
    void OnTriggerExit(Collider& other) override { Note("exit ", other); }
    void Note(const char* what, Collider& other) {
        if (withUntagged || other.tag() != "Untagged") lines.push_back(what + other.tag());
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == line;
        return n;
    }
    // Runs of equal lines folded into one: "enter Zone, stay Zone, exit Zone".
    std::string Folded() const {
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && lines[i] == lines[i - 1]) continue;
            if (!out.empty()) out += ", ";
            out += lines[i];
        }
        return out;
    }
};

}  // namespace sy::test
