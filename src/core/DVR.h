#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace sy {

// The remotely tunable values. All 21 are asked of the publisher SDK once, in this order, the
// first time any of them is read, and then stay as they are: a remote change that arrives later
// counts from the next launch. The game has one world per process, so the values are dropped
// with the world they were fetched in, which lets every test world fetch its own.
class DVR {
  public:
    static bool BANNER_ENABLE();
    static bool ENABLE_GDPR();
    static bool ENABLE_IDFA();
    static bool ENABLE_IDFA_PREPOPUP();
    static bool PICK_UP_SPEED();
    static bool VIP_CUSTOMER_RV();
    static double INTS_AFTER_RV();        // seconds
    static double INTS_INTERVAL_DONE();   // seconds, used on day 0
    static double INTS_INTERVAL_DZERO();  // seconds, used from day 1 on
    static std::int64_t GENERATOR_UNLOCKED_BURGERS();
    static std::int64_t GENERATOR_UNLOCKED_COKE();
    static std::int64_t GENERATOR_UNLOCKED_FRIES();
    static std::int64_t MANAGER_UNLOCKED();  // coins
    static std::int64_t MAX_ORDER();
    static std::int64_t QUE_UNLOCKED_SECOND();
    static std::int64_t RV_REWARD_DEFAULT();  // coins
    static std::int64_t WORKER_PURCHASED_BURGERS();
    static std::int64_t WORKER_PURCHASED_COKE();
    static std::int64_t WORKER_PURCHASED_FRIES();
    static std::int64_t FIRST_INTERSTITIAL();  // seconds
    static bool CAPACITY_LEVEL_UP();

    // The publisher SDK's key of every value ("B_BANNER_ENABLE", ...), in fetch order.
    static std::set<std::string> KeyNames();

    // Tests only: forget the fetched values so that the next read asks the SDK again.
    static void ResetForTests();

    struct Values;  // the fetched values, opaque to callers

  private:
    static const Values& Fetched();
    static std::optional<Values>& Cache();
};

}  // namespace sy
