#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace sy {

// Member names and numbers of a game enumeration, generated from the enumeration's one member
// list. Both are outward-facing (event names, marker keys, ad placements): never reorder them.
template <class E>
struct EnumTable;

// The member's exact name; a number without a member prints as its decimal text.
template <class E>
std::string NameOf(E value) {
    const auto number = static_cast<std::int32_t>(value);
    for (std::size_t i = 0; i < std::size(EnumTable<E>::values); ++i)
        if (EnumTable<E>::values[i] == number) return std::string(EnumTable<E>::names[i]);
    return std::to_string(number);
}

// The member with this exact name (letter case counts); empty when there is none.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(EnumTable<E>::names); ++i)
        if (EnumTable<E>::names[i] == name) return static_cast<E>(EnumTable<E>::values[i]);
    return std::nullopt;
}

template <class E>
constexpr int EnumCount() {
    return int(std::size(EnumTable<E>::values));
}

}  // namespace sy

// Declares `enum class Type : int32_t` and its EnumTable from one list of X(member, value).
// Use inside namespace sy.
#define SY_ENUM_MEMBER_(member, value) member = value,
#define SY_ENUM_NAME_(member, value) #member,
#define SY_ENUM_VALUE_(member, value) value,
#define SY_GAME_ENUM(Type, MEMBERS)                                           \
    enum class Type : std::int32_t { MEMBERS(SY_ENUM_MEMBER_) };              \
    template <>                                                               \
    struct EnumTable<Type> {                                                  \
        static constexpr std::string_view names[] = {MEMBERS(SY_ENUM_NAME_)}; \
        static constexpr std::int32_t values[] = {MEMBERS(SY_ENUM_VALUE_)};   \
    };
