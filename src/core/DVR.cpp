/*
 * Fetches the tunable values from the SDK in one batch and serves them from a cache. Whichever
 * accessor is called first makes Fetched() walk ForEachValue, which pairs each field with its key
 * and hands both to a visitor. KeyNames() uses the same walk with another visitor, so the keys
 * fetched and the keys listed cannot drift apart. The cache is static but is emptied when the
 * world it was filled in ends.
 */
#include "core/DVR.h"

#include <optional>

#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"

namespace sy {

// The initializers are the defaults, returned when the SDK has no answer. A new value needs a
// field here, a line in ForEachValue and an accessor; without the line it would stay at its
// default.
struct DVR::Values {
    bool BANNER_ENABLE = true;
    bool ENABLE_GDPR = false;
    bool ENABLE_IDFA = true;
    bool ENABLE_IDFA_PREPOPUP = false;
    bool PICK_UP_SPEED = true;
    bool VIP_CUSTOMER_RV = true;
    double INTS_AFTER_RV = 60.0;
    double INTS_INTERVAL_DONE = 90.0;
    double INTS_INTERVAL_DZERO = 90.0;
    std::int64_t GENERATOR_UNLOCKED_BURGERS = 30;
    std::int64_t GENERATOR_UNLOCKED_COKE = 70;
    std::int64_t GENERATOR_UNLOCKED_FRIES = 40;
    std::int64_t MANAGER_UNLOCKED = 500;
    std::int64_t MAX_ORDER = 8;
    std::int64_t QUE_UNLOCKED_SECOND = 150;
    std::int64_t RV_REWARD_DEFAULT = 25;
    std::int64_t WORKER_PURCHASED_BURGERS = 10;
    std::int64_t WORKER_PURCHASED_COKE = 60;
    std::int64_t WORKER_PURCHASED_FRIES = 50;
    std::int64_t FIRST_INTERSTITIAL = 120;
    bool CAPACITY_LEVEL_UP = true;
};

namespace {

// The key is the field name behind its type prefix; the answer falls back to the default.
template <class T>
void Fetch(const char* prefix, const char* name, T& field) {
    // The field is read as the fallback before it is overwritten, so it must still hold its
    // default. "F_" and "INTS_AFTER_RV" ask for "F_INTS_AFTER_RV" with 60.0 as the fallback.
    field = Mernix::Get(std::string(prefix) + name, field);
}

}  // namespace

// Hands out the one optional itself, not a copy, so that filling it in Fetched() and resetting it
// elsewhere act on the same object.
std::optional<DVR::Values>& DVR::Cache() {
    static std::optional<Values> cache;
    return cache;
}

// Every value with its key's type prefix, in fetch order: the one list of the keys.
#define SY_FIELD_(prefix, field) visit(prefix, #field, v.field)

// The fields are bool, double and int64, so a visitor must take the field as a generic reference.
// The prefix goes with the type: B_ for bool, F_ for double, I_ for the integers.
template <class Visit>
void ForEachValue(DVR::Values& v, Visit&& visit) {
    SY_FIELD_("B_", BANNER_ENABLE);
    SY_FIELD_("B_", ENABLE_GDPR);
    SY_FIELD_("B_", ENABLE_IDFA);
    SY_FIELD_("B_", ENABLE_IDFA_PREPOPUP);
    SY_FIELD_("B_", PICK_UP_SPEED);
    SY_FIELD_("B_", VIP_CUSTOMER_RV);
    SY_FIELD_("F_", INTS_AFTER_RV);
    SY_FIELD_("F_", INTS_INTERVAL_DONE);
    SY_FIELD_("F_", INTS_INTERVAL_DZERO);
    SY_FIELD_("I_", GENERATOR_UNLOCKED_BURGERS);
    SY_FIELD_("I_", GENERATOR_UNLOCKED_COKE);
    SY_FIELD_("I_", GENERATOR_UNLOCKED_FRIES);
    SY_FIELD_("I_", MANAGER_UNLOCKED);
    SY_FIELD_("I_", MAX_ORDER);
    SY_FIELD_("I_", QUE_UNLOCKED_SECOND);
    SY_FIELD_("I_", RV_REWARD_DEFAULT);
    SY_FIELD_("I_", WORKER_PURCHASED_BURGERS);
    SY_FIELD_("I_", WORKER_PURCHASED_COKE);
    SY_FIELD_("I_", WORKER_PURCHASED_FRIES);
    SY_FIELD_("I_", FIRST_INTERSTITIAL);
    SY_FIELD_("B_", CAPACITY_LEVEL_UP);
}

#undef SY_FIELD_

// Needs a current world when the cache is empty, as the reset is registered with it. The reference
// lasts only until that reset; the accessors copy the value out at once, so none of them hands it
// to a caller.
const DVR::Values& DVR::Fetched() {
    std::optional<Values>& cache = Cache();
    if (cache) return *cache;
    Values v;
    ForEachValue(v, [](const char* prefix, const char* name, auto& field) {
        Fetch(prefix, name, field);
    });
    // Stored only after the whole walk, so a half-filled set is never in the cache.
    cache = v;
    // Registered once per fetch. Without it the static cache would carry one world's values into
    // the next.
    World::Current().AtEnd([] { Cache().reset(); });
    return *cache;
}

std::set<std::string> DVR::KeyNames() {
    std::set<std::string> keys;
    // Serves only to drive the walk; the visitor ignores the fields, so no SDK call is made and
    // the cache is left alone.
    Values v;
    ForEachValue(v, [&keys](const char* prefix, const char* name, auto&) {
        keys.insert(std::string(prefix) + name);
    });
    return keys;
}


// The reset registered by the earlier fetch stays in place; clearing an optional that is empty or
// refilled by then does no harm.
void DVR::ResetForTests() {
    Cache().reset();
}

// This accessor and those below differ only in the field they return. Any of them may be the first
// read, which fetches the whole set and not just its own value.
bool DVR::BANNER_ENABLE() {
    return Fetched().BANNER_ENABLE;
}
bool DVR::ENABLE_GDPR() {
    return Fetched().ENABLE_GDPR;
}
bool DVR::ENABLE_IDFA() {
    return Fetched().ENABLE_IDFA;
}
bool DVR::ENABLE_IDFA_PREPOPUP() {
    return Fetched().ENABLE_IDFA_PREPOPUP;
}
bool DVR::PICK_UP_SPEED() {
    return Fetched().PICK_UP_SPEED;
}
bool DVR::VIP_CUSTOMER_RV() {
    return Fetched().VIP_CUSTOMER_RV;
}
double DVR::INTS_AFTER_RV() {
    return Fetched().INTS_AFTER_RV;
}
double DVR::INTS_INTERVAL_DONE() {
    return Fetched().INTS_INTERVAL_DONE;
}
double DVR::INTS_INTERVAL_DZERO() {
    return Fetched().INTS_INTERVAL_DZERO;
}
std::int64_t DVR::GENERATOR_UNLOCKED_BURGERS() {
    return Fetched().GENERATOR_UNLOCKED_BURGERS;
}
std::int64_t DVR::GENERATOR_UNLOCKED_COKE() {
    return Fetched().GENERATOR_UNLOCKED_COKE;
}
std::int64_t DVR::GENERATOR_UNLOCKED_FRIES() {
    return Fetched().GENERATOR_UNLOCKED_FRIES;
}
std::int64_t DVR::MANAGER_UNLOCKED() {
    return Fetched().MANAGER_UNLOCKED;
}
std::int64_t DVR::MAX_ORDER() {
    return Fetched().MAX_ORDER;
}
std::int64_t DVR::QUE_UNLOCKED_SECOND() {
    return Fetched().QUE_UNLOCKED_SECOND;
}
std::int64_t DVR::RV_REWARD_DEFAULT() {
    return Fetched().RV_REWARD_DEFAULT;
}
std::int64_t DVR::WORKER_PURCHASED_BURGERS() {
    return Fetched().WORKER_PURCHASED_BURGERS;
}
std::int64_t DVR::WORKER_PURCHASED_COKE() {
    return Fetched().WORKER_PURCHASED_COKE;
}
std::int64_t DVR::WORKER_PURCHASED_FRIES() {
    return Fetched().WORKER_PURCHASED_FRIES;
}
std::int64_t DVR::FIRST_INTERSTITIAL() {
    return Fetched().FIRST_INTERSTITIAL;
}
bool DVR::CAPACITY_LEVEL_UP() {
    return Fetched().CAPACITY_LEVEL_UP;
}

}  // namespace sy
