#pragma once

#include "platform/core/World.h"

namespace sy {

// Coins paid out of the wallet during this run (spots, upgrades, assistants), kept beside the
// world and never stored: with the wallet and the lifetime earnings it lets a long run check
// that no coin appears or vanishes (earned - wallet = paid).
struct WalletLedger : WorldSystem {
    long long coinsPaid = 0;

    // The current world's ledger, made on first use.
    static WalletLedger& Current() {
        World& world = World::Current();
        if (WalletLedger* ledger = world.GetSystem<WalletLedger>()) return *ledger;
        return world.AddSystem<WalletLedger>();
    }
};

}  // namespace sy
