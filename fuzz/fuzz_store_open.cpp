// Any bytes as the preference store's file: opening it gives a store (the bytes moved aside
// when they are not one) or a message, and an opened store reads, writes and closes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sy::Log::SetQuiet(true);
    folder = std::filesystem::temp_directory_path() /
             ("snackyard-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "prefs.sqlite3";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::string error;
    std::unique_ptr<sy::SqlitePrefs> store = sy::SqlitePrefs::Open(file, {}, &error);
    if (!store) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    store->GetInt("coins", 0);
    store->GetFloat("sfxVolume", 1.0f);
    store->GetString("loginDate", "");
    store->SetInt("coins", store->GetInt("coins", 0) + 1);
    store->CommitFrame();
    store->Sync();
    return 0;
}
