#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sy {

// A problem in a level file: which file, where in it (a JSON pointer such as
// "/restaurants/0/stations/2/kind") and what is wrong.
class LevelError : public std::runtime_error {
  public:
    LevelError(std::string file, std::string path, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_, path_, problem_;
};

// Read access to one value of a level file that knows where it is, so that every complaint
// names the file and the JSON path. Reading throws LevelError; the loader catches it at its
// boundary, before anything is built.
class LevelNode {
  public:
    // `root` is the document `value` lies in: the path is found from it, and only when asked
    // for (an error), so that reading a level builds no path strings.
    LevelNode(const nlohmann::json& value, const nlohmann::json& root,
              std::shared_ptr<const std::string> file)
        : value_(&value), root_(&root), file_(std::move(file)) {}

    std::string path() const;
    const std::string& file() const { return *file_; }
    const nlohmann::json& json() const { return *value_; }
    [[noreturn]] void Fail(const std::string& problem) const;

    bool Has(const std::string& key) const;
    LevelNode operator[](const std::string& key) const;  // required member
    std::optional<LevelNode> Optional(const std::string& key) const;
    std::vector<LevelNode> Items() const;  // this value must be an array
    // Members of an object, in file order.
    std::vector<std::pair<std::string, LevelNode>> Members() const;

    std::string String() const;
    double Number() const;
    int Int() const;
    // The same, refused unless lo <= value <= hi.
    double Number(double lo, double hi) const;
    int Int(int lo, int hi) const;
    bool Bool() const;
    // [x, y, z], each within ±kCoordinateLimit: far enough for any restaurant, near enough that
    // float positions keep centimetres and grid sizes stay small.
    static constexpr double kCoordinateLimit = 1000.0;
    glm::vec3 Vec3() const;
    glm::vec2 Vec2() const;   // [x, y]
    glm::vec4 Color() const;  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1

    // Convenience: member with a default when absent (present but ill-typed still fails).
    std::string String(const std::string& key, const std::string& fallback) const;
    double Number(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    glm::vec3 Vec3(const std::string& key, glm::vec3 fallback) const;

    // Rejects members not in `known`, so that a misspelt key is not silently ignored.
    void OnlyKeys(std::initializer_list<const char*> known) const;

  private:
    std::string TypeName() const;
    const nlohmann::json* value_;
    const nlohmann::json* root_;
    std::shared_ptr<const std::string> file_;
};

// Ids declared in a level file, for duplicate and dangling-reference checks.
class LevelIds {
  public:
    // Fails (on `where`) when the id was declared before.
    void Declare(const std::string& kind, const std::string& id, const LevelNode& where);
    // Fails (on `where`) when no such id was declared.
    void Require(const std::string& kind, const std::string& id, const LevelNode& where) const;
    bool Has(const std::string& kind, const std::string& id) const;

  private:
    std::map<std::pair<std::string, std::string>, LevelNode> declared_;  // → where
};

// Parses level text (a leading UTF-8 byte-order mark is skipped); a syntax error becomes a
// LevelError naming the line and column, and any other failure of the JSON reader (a number
// beyond the double range) a LevelError too.
LevelNode ParseLevelText(const std::string& text, const std::string& fileName,
                         std::shared_ptr<nlohmann::json>& storage);

}  // namespace sy
