/*
 * Keeps a list of first names that is never empty and draws from it. The constructors start with
 * the built-in list, and LoadFile swaps in a file's names only when at least one is usable, which
 * is what lets a draw index the list without a check.
 */
#include "platform/names/NameGenerator.h"

#include <fstream>

#include "platform/log/Log.h"

namespace sy {
namespace {

// Trimming \r lets files with Windows line ends load: for "  Ava \r" from is 2 and to is 4, so
// three characters are kept.
std::string Trim(const std::string& line) {
    const char* space = " \t\r\n\f\v";
    size_t from = line.find_first_not_of(space);
    if (from == std::string::npos) return {};
    size_t to = line.find_last_not_of(space);
    return line.substr(from, to - from + 1);
}

bool Usable(const std::string& name) {
    if (name.size() > NameGenerator::kMaxNameBytes) return false;
    // Unsigned, so that bytes of 0x80 and up, as in UTF-8 letters, pass; as negative chars they
    // would fall below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

const std::vector<std::string>& NameGenerator::BuiltInNames() {
    static const std::vector<std::string> kNames{
        "Ava",   "Liam",  "Mia",   "Noah",  "Emma", "Lucas", "Sofia", "Mateo",
        "Chloe", "Leo",   "Aisha", "Omar",  "Yuki", "Kenji", "Priya", "Ravi",
        "Elena", "Marco", "Nora",  "Felix", "Zara", "Hugo",  "Ines",  "Tariq"};
    return kNames;
}

NameGenerator::NameGenerator() : names_(BuiltInNames()) {}

NameGenerator::NameGenerator(const std::filesystem::path& file) : NameGenerator() {
    LoadFile(file);
}

bool NameGenerator::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warn("names: {} cannot be read; using the {} built-in names", file.string(),
                  names_.size());
        return false;
    }
    std::vector<std::string> loaded;
    int skipped = 0;
    for (std::string line; std::getline(in, line);) {
        std::string name = Trim(line);
        // Tested after trimming, so an indented '#' also starts a comment; neither case counts as
        // skipped.
        if (name.empty() || name[0] == '#') continue;
        if (Usable(name)) {
            loaded.push_back(std::move(name));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        Log::Warn("names: {}: skipped {} line(s) longer than {} bytes or with control characters",
                  file.string(), skipped, kMaxNameBytes);
    if (loaded.empty()) {
        Log::Warn("names: {} holds no names; using the {} built-in names", file.string(),
                  names_.size());
        return false;
    }
    names_ = std::move(loaded);
    return true;
}

std::string NameGenerator::RandomFirstName(RandomStream& random) const {
    // Relies on Range leaving out its upper bound: 24 names need indexes 0 to 23.
    return names_[size_t(random.Range(0, int(names_.size())))];
}

std::string NameGenerator::GetRandomFirstName() const {
    return RandomFirstName(World::Current().random());
}

NameGenerator& NameGenerator::Instance() {
    World& world = World::Current();
    if (NameGenerator* s = world.GetSystem<NameGenerator>()) return *s;
    return world.AddSystem<NameGenerator>();
}

}  // namespace sy
