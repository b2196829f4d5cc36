#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sy {

class GameObject;

// A named builder that makes a fresh object tree. The builder fills the given root, which stays
// inactive while it is built so that every Awake sees the finished tree.
class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build, bool startsActive = true)
        : data_(std::make_shared<Data>(Data{std::move(name), std::move(build), startsActive})) {}

    bool valid() const { return data_ && data_->build; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const { return data_->name; }
    bool startsActive() const { return data_->startsActive; }
    void Build(GameObject& root) const { data_->build(root); }

  private:
    struct Data {
        std::string name;
        Builder build;
        bool startsActive;
    };
    std::shared_ptr<const Data> data_;
};

// Templates by name, as `Resources::Load(name)` finds them.
class Resources {
  public:
    void Register(Template tmpl);
    // An invalid template when the name is unknown.
    Template Find(const std::string& name) const;

    // Static form used by game code: looks in the current world.
    static Template Load(const std::string& name);

  private:
    std::map<std::string, Template> templates_;
};

}  // namespace sy
