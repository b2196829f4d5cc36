// Any bytes as the remote config: reading it and asking for keys of every kind never fails.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdk/RemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sy::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sy::RemoteConfig config;
    config.LoadText(text, "fuzz.json");
    for (const char* key : {"I_RV_REWARD_DEFAULT", "F_INTS_INTERVAL_DONE", "I_FIRST_INTERSTITIAL",
                            "B_BANNER_ENABLE", "I_MAX_ORDER", ""}) {
        config.GetBool(key, false);
        config.GetDouble(key, 1.0);
        config.GetInt64(key, 1);
    }
    config.ReportUnaskedKeys();
    return 0;
}
