/*
 * Reads a level's JSON with strict checks and reports each problem with the file name and the
 * place in the document. ParseLevelText makes the root node; from there, operator[], Items and
 * Members give child nodes, and the typed readers turn them into values or throw LevelError
 * through Fail. Nodes point into one shared JSON tree and do not own it, so that tree must outlive
 * them. LevelIds records declared ids to catch duplicates and unknown references.
 */
#include "level/LevelNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

namespace sy {

// The base class is initialised first, so the message is put together before the strings are moved
// into the members. An empty path, the root, is shown as "/".
LevelError::LevelError(std::string file, std::string path, std::string problem)
    : std::runtime_error(file + ": at " + (path.empty() ? std::string("/") : path) + ": " +
                         problem),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

namespace {

// Appends the path from `at` down to `target` (a value inside it) to `path`.
bool FindPath(const nlohmann::json& at, const nlohmann::json* target, std::string& path) {
    // Compares addresses, not contents, so an equal value elsewhere is not mistaken for the
    // target. This works only while nodes refer into the root's own tree and never to a copy.
    if (&at == target) return true;
    // The length to cut back to after a branch without the target, so that failed branches leave
    // nothing in the path. For the second entry of "spots", the result is "/spots/1".
    size_t mark = path.size();
    if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            path += "/" + it.key();
            if (FindPath(it.value(), target, path)) return true;
            path.resize(mark);
        }
    } else if (at.is_array()) {
        for (size_t i = 0; i < at.size(); ++i) {
            path += "/" + std::to_string(i);
            if (FindPath(at[i], target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}

}  // namespace

// Nodes do not carry their path; it is searched for from the root when asked for. That can walk
// the whole tree, which is fine for error messages but not for regular reading.
std::string LevelNode::path() const {
    std::string path;
    FindPath(*root_, value_, path);
    return path;
}

// Never returns. The readers rely on this: after a failed check they go straight on to use the
// value.
void LevelNode::Fail(const std::string& problem) const {
    throw LevelError(*file_, path(), problem);
}

std::string LevelNode::TypeName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// False for anything but an object, so Optional gives nothing there instead of failing. A field
// that is present but null counts as present, and its reader then rejects it.
bool LevelNode::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key);
}

LevelNode LevelNode::operator[](const std::string& key) const {
    if (!value_->is_object()) Fail("expected an object, found " + TypeName());
    auto it = value_->find(key);
    if (it == value_->end()) Fail("missing field \"" + key + "\"");
    return LevelNode(*it, *root_, file_);
}

std::optional<LevelNode> LevelNode::Optional(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    return (*this)[key];
}

std::vector<LevelNode> LevelNode::Items() const {
    if (!value_->is_array()) Fail("expected an array, found " + TypeName());
    std::vector<LevelNode> out;
    out.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i)
        out.emplace_back((*value_)[i], *root_, file_);
    return out;
}

std::vector<std::pair<std::string, LevelNode>> LevelNode::Members() const {
    if (!value_->is_object()) Fail("expected an object, found " + TypeName());
    std::vector<std::pair<std::string, LevelNode>> out;
    // Members come sorted by key, not in the order of the file, because nlohmann::json keeps its
    // objects that way.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), LevelNode(it.value(), *root_, file_));
    return out;
}

std::string LevelNode::String() const {
    if (!value_->is_string()) Fail("expected a string, found " + TypeName());
    return value_->get<std::string>();
}

// Accepts integers as well as fractions. The finite check lets the range version below compare
// without minding NaN, which would pass both of its tests.
double LevelNode::Number() const {
    if (!value_->is_number()) Fail("expected a number, found " + TypeName());
    double v = value_->get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return v;
}

int LevelNode::Int() const {
    // A number written as 3.0 is a floating-point value in the JSON and is refused here, even
    // though it is whole.
    if (!value_->is_number_integer()) Fail("expected an integer, found " + TypeName());
    // Read as signed, 2^64 - 1 would turn into -1.
    if (value_->is_number_unsigned() &&
        value_->get<unsigned long long>() > (unsigned long long)std::numeric_limits<int>::max())
        Fail("integer out of range");
    auto v = value_->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail("integer out of range");
    return int(v);
}

namespace {
// A stream drops trailing zeros, so a limit of 0.5 reads "0.5" and not "0.500000" as
// std::to_string would give.
std::string Shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// Both ends are allowed values, here and in the Int version.
double LevelNode::Number(double lo, double hi) const {
    double v = Number();
    if (v < lo || v > hi) Fail("must be between " + Shown(lo) + " and " + Shown(hi));
    return v;
}

int LevelNode::Int(int lo, int hi) const {
    int v = Int();
    if (v < lo || v > hi)
        Fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return v;
}

bool LevelNode::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false, found " + TypeName());
    return value_->get<bool>();
}

glm::vec3 LevelNode::Vec3() const {
    // The size is checked first so that the three indexed reads below exist. Each component must
    // also lie within kCoordinateLimit either way; Vec2 has no such limit.
    if (!value_->is_array() || value_->size() != 3) Fail("expected [x, y, z]");
    auto items = Items();
    const double limit = kCoordinateLimit;
    return {float(items[0].Number(-limit, limit)), float(items[1].Number(-limit, limit)),
            float(items[2].Number(-limit, limit))};
}

glm::vec2 LevelNode::Vec2() const {
    if (!value_->is_array() || value_->size() != 2) Fail("expected [x, y]");
    auto items = Items();
    return {float(items[0].Number()), float(items[1].Number())};
}

glm::vec4 LevelNode::Color() const {
    if (value_->is_string()) {
        std::string s = String();
        auto hex = [&](size_t at) {
            return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // Checked before any conversion, because std::stoi would throw its own exception on bad
        // digits, without file or path. "#ff8000" passes and gives 1, 128 / 255 (about 0.5), 0 and
        // an alpha of 1.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c); });
        if (!ok) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
        Fail("expected a colour \"#rrggbb\" or [r, g, b(, a)]");
    auto items = Items();
    // Starts at all ones, so a three-part colour keeps an alpha of 1.
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        double v = items[i].Number();
        // Fails on the component's own node, so the path ends in its index.
        if (v < 0.0 || v > 1.0) items[i].Fail("colour components are 0..1");
        c[int(i)] = float(v);
    }
    return c;
}

std::string LevelNode::String(const std::string& key, const std::string& fallback) const {
    // The fallback stands in just for an absent field. One that is present with a wrong type still
    // fails, and the readers below work the same way.
    auto n = Optional(key);
    return n ? n->String() : fallback;
}
double LevelNode::Number(const std::string& key, double fallback) const {
    auto n = Optional(key);
    return n ? n->Number() : fallback;
}
int LevelNode::Int(const std::string& key, int fallback) const {
    auto n = Optional(key);
    return n ? n->Int() : fallback;
}
bool LevelNode::Bool(const std::string& key, bool fallback) const {
    auto n = Optional(key);
    return n ? n->Bool() : fallback;
}
glm::vec3 LevelNode::Vec3(const std::string& key, glm::vec3 fallback) const {
    auto n = Optional(key);
    return n ? n->Vec3() : fallback;
}

// Turns a misspelt field into an error, where the fallback readers would quietly use their
// default.
void LevelNode::OnlyKeys(std::initializer_list<const char*> known) const {
    if (!value_->is_object()) Fail("expected an object, found " + TypeName());
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool ok =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!ok)
            LevelNode(it.value(), *root_, file_).Fail("unknown field \"" + it.key() + "\"");
    }
}

void LevelIds::Declare(const std::string& kind, const std::string& id, const LevelNode& where) {
    // emplace leaves an existing entry alone, so on a duplicate `it` still holds the first
    // declaration, whose path goes into the message. The kind is part of the key, so two kinds may
    // share an id.
    auto [it, fresh] = declared_.emplace(std::make_pair(kind, id), where);
    if (!fresh)
        where.Fail("duplicate " + kind + " id \"" + id + "\" (first declared at " +
                   it->second.path() + ")");
}

// Knows just the ids declared so far, so declare them before checking references to them.
void LevelIds::Require(const std::string& kind, const std::string& id,
                       const LevelNode& where) const {
    if (!Has(kind, id)) where.Fail("unknown " + kind + " \"" + id + "\"");
}

bool LevelIds::Has(const std::string& kind, const std::string& id) const {
    return declared_.count({kind, id}) > 0;
}

// The caller must keep `storage` for as long as it uses any node, since nodes point into it. The
// file name is shared by the nodes instead. If parsing fails, `storage` keeps its former value.
LevelNode ParseLevelText(const std::string& text, const std::string& fileName,
                         std::shared_ptr<nlohmann::json>& storage) {
    auto file = std::make_shared<const std::string>(fileName);
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view body = text;
    // Skips a UTF-8 byte order mark, which some editors put at the start of a file.
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        body.remove_prefix(kByteOrderMark.size());
    try {
        storage = std::make_shared<nlohmann::json>(nlohmann::json::parse(body));
    } catch (const nlohmann::json::exception& e) {
        // The library's message names the line and column, or the number that overflowed.
        std::string what = e.what();
        // Cuts off the library's bracketed error code, as in "[json.exception...] text"; without
        // one, the whole message is used.
        auto at = what.find("] ");
        throw LevelError(
            fileName, "",
            "not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
    }
    return LevelNode(*storage, *storage, file);
}

}  // namespace sy
