#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sy::test {

struct GameRun {
    int exitCode = -1;
    std::string out;
};

// Runs the game binary with XDG folders inside `home`, so nothing outside the test is touched.
// Its stderr goes to `errFile` when one is named; `env` goes before the binary ("DISPLAY=:3").
inline GameRun RunGame(const std::filesystem::path& home, const std::string& args,
                       const std::filesystem::path& errFile = {}, const std::string& env = {}) {
    std::string cmd = "env XDG_DATA_HOME=" + (home / "data").string() +
                      " XDG_CONFIG_HOME=" + (home / "config").string() +
                      " XDG_STATE_HOME=" + (home / "state").string() + " " + env + " " +
                      SNACKYARD_BINARY + " " + args + " 2>" +
                      (errFile.empty() ? "/dev/null" : errFile.string());
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        run.out.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

}  // namespace sy::test
