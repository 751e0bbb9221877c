#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/TavrinLeaderboard.h"
#include "game/services/TavrinSOSingleton.h"

namespace game {

/// The service framework's configuration asset ("TavrinConfig" in the resource store,
/// assets/TavrinConfig.json). Holds what the game reads today: the leaderboards with their
/// per-store ids. Keys of modules that have no code here are accepted and ignored.
class TavrinConfig : public TavrinSOSingleton<TavrinConfig> {
public:
    static constexpr const char* kTypeName = "TavrinConfig";
    static constexpr const char* kResourcePath = "TavrinConfig";

    TavrinConfig() = default;
    explicit TavrinConfig(std::vector<TavrinLeaderboard> leaderboards)
        : _leaderboards(std::move(leaderboards)) {}

    /// Reads the asset from its JSON text; none with `error` naming the faulty place otherwise.
    static std::optional<TavrinConfig> FromJson(std::string_view text, std::string& error);
    /// Reads the asset from the resource store; null when it is missing (silently: `Instance`
    /// warns) or refused (with an error line).
    static std::shared_ptr<TavrinConfig> LoadAsset();

    /// The configured leaderboards in authored order.
    const std::vector<TavrinLeaderboard>& Leaderboards() const { return _leaderboards; }

    /// The first leaderboard whose local identifier equals `localIdentifier` exactly, or null.
    const TavrinLeaderboard* FindLeaderboard(std::string_view localIdentifier) const;

private:
    std::vector<TavrinLeaderboard> _leaderboards;
};

}  // namespace game
