#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sy {

// Makes sure `folder` exists and can be written: missing folders along the way are created
// owner-only (0700), existing ones keep their permissions. Answers an error message naming the
// folder and the reason, or nothing when the folder is ready. `what` names the folder's use in
// the message ("save folder").
std::optional<std::string> PreparePrivateFolder(const std::filesystem::path& folder,
                                                const std::string& what);

}  // namespace sy
