#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/RandomStream.h"
#include "platform/core/World.h"

namespace sy {

// Plausible first names for generated people (leaderboard rivals). The list comes from a text
// file, one name a line ('#' starts a comment line, blank lines are skipped); when the file is
// missing or holds no usable name the small built-in list serves, so a draw never fails.
class NameGenerator : public WorldSystem {
  public:
    NameGenerator();  // the built-in list
    explicit NameGenerator(const std::filesystem::path& file);

    // Replaces the list with the file's names; false (and a warning) keeps the current list.
    bool LoadFile(const std::filesystem::path& file);

    // A uniformly drawn name from the game's random stream (the current world's).
    std::string GetRandomFirstName() const;
    std::string RandomFirstName(RandomStream& random) const;

    const std::vector<std::string>& names() const { return names_; }
    static const std::vector<std::string>& BuiltInNames();
    // The current world's generator, created with the built-in list on first use.
    static NameGenerator& Instance();

    static constexpr size_t kMaxNameBytes = 40;

  private:
    std::vector<std::string> names_;
};

}  // namespace sy
