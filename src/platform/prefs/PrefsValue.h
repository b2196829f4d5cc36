#pragma once

#include <string>
#include <variant>

namespace sy {

// A stored row that no typed read can answer (an unknown type word, or a value that does not
// match its type). It keeps the key present and is left on disk untouched until overwritten.
struct UnreadableValue {
    std::string reason;
    bool operator==(const UnreadableValue&) const = default;
};

using PrefsValue = std::variant<int, float, std::string, UnreadableValue>;

// The type word of the store's `type` column: "int", "float", "string" (or "unreadable").
inline const char* PrefsTypeName(const PrefsValue& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "string";
        default:
            return "unreadable";
    }
}

}  // namespace sy
