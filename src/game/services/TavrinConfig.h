#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/TavrinAchievement.h"
#include "game/services/TavrinLeaderboard.h"
#include "game/services/TavrinSOSingleton.h"

namespace game {

/// The service framework's configuration asset ("TavrinConfig" in the resource store,
/// assets/TavrinConfig.json): the leaderboards and achievements with their per-store ids, the
/// store's products, the module switches, the consent service's host and the privacy and help
/// addresses. Every key is optional and has the default given here; keys of modules that have
/// no code here are accepted and ignored.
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
    /// warns) or refused (with an error line). With "countEditorLaunches" the load counts a launch.
    static std::shared_ptr<TavrinConfig> LoadAsset();

    /// The configured leaderboards in authored order.
    const std::vector<TavrinLeaderboard>& Leaderboards() const { return _leaderboards; }

    /// The first leaderboard whose local identifier equals `localIdentifier` exactly, or null.
    const TavrinLeaderboard* FindLeaderboard(std::string_view localIdentifier) const;

    const std::vector<TavrinAchievement>& Achievements() const { return _achievements; }
    void SetAchievements(std::vector<TavrinAchievement> achievements) {
        _achievements = std::move(achievements);
    }
    /// The first achievement of that local identifier, or null.
    const TavrinAchievement* FindAchievement(std::string_view localIdentifier) const;
    const std::vector<TavrinProduct>& TavrinProducts() const { return _products; }
    void SetTavrinProducts(std::vector<TavrinProduct> products) { _products = std::move(products); }

    // Module switches ("usesTavrinGDPR", "autoInitializeTavrinGDPR", ... in the asset).
    bool UsesTavrinGDPR() const { return _usesTavrinGDPR; }
    void SetUsesTavrinGDPR(bool value) { _usesTavrinGDPR = value; }
    bool AutoInitializeTavrinGDPR() const { return _autoInitializeTavrinGDPR; }
    void SetAutoInitializeTavrinGDPR(bool value) { _autoInitializeTavrinGDPR = value; }
    /// Where the consent rules apply, refuse tracking without asking.
    bool DenyGDPROnRegion() const { return _denyGDPROnRegion; }
    void SetDenyGDPROnRegion(bool value) { _denyGDPROnRegion = value; }
    bool UsesTavrinStore() const { return _usesTavrinStore; }
    void SetUsesTavrinStore(bool value) { _usesTavrinStore = value; }
    bool AutoInitializeTavrinStore() const { return _autoInitializeTavrinStore; }
    void SetAutoInitializeTavrinStore(bool value) { _autoInitializeTavrinStore = value; }

    /// Counts each load of the asset (each launch) in `NumberOfLaunches`.
    bool CountEditorLaunches() const { return _countEditorLaunches; }
    /// A television box (there is none here: always false).
    bool IsTV() const { return false; }

    /// The consent service's base address ("https://host"); empty leaves consent off.
    const std::string& GdprHost() const { return _gdprHost; }
    void SetGdprHost(std::string host) { _gdprHost = std::move(host); }
    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
    /// The help page named by the sign-in error texts.
    const std::string& SocialHelpUrl() const { return _socialHelpUrl; }

    // Stored-settings keys of the framework.
    static constexpr const char* m_GDPRConsentKey = "Gdpr.IsGdprConsentGiven";
    static constexpr const char* m_IsGDPRApplicableKey = "Gdpr.IsGdprApplicable";
    static constexpr const char* m_NumberOfLaunchesKey = "Tavrin.NumberOfLaunches";
    static constexpr const char* m_ShouldAutoSignInKey = "Tavrin.ShouldAutoSign";

    /// Stored "Tavrin.NumberOfLaunches" (default 0); setting stores it.
    static int NumberOfLaunches();
    static void SetNumberOfLaunches(int value);
    /// Stored inverted: true while "Tavrin.ShouldAutoSign" (default 0) is 0.
    static bool ShouldAutoSignIn();
    static void SetShouldAutoSignIn(bool value);
    /// True when consent is not used or its answer is stored.
    bool GDPRResponded() const;
    /// True when consent is not used, or it was answered with yes.
    bool IsTrackingAllowed() const;

private:
    std::vector<TavrinLeaderboard> _leaderboards;
    std::vector<TavrinAchievement> _achievements;
    std::vector<TavrinProduct> _products;
    bool _usesTavrinGDPR = false;
    bool _autoInitializeTavrinGDPR = true;
    bool _denyGDPROnRegion = false;
    bool _usesTavrinStore = false;
    bool _autoInitializeTavrinStore = true;
    bool _countEditorLaunches = false;
    std::string _gdprHost;
    std::string _privacyPolicyUrl = "https://www.example.org/privacy";
    std::string _socialHelpUrl = "https://www.example.org/help/sign-in";
};

}  // namespace game
