#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/TavrinProduct.h"
#include "game/services/TavrinSingleton.h"
#include "platform/core/Event.h"

namespace game {

/// A price without binary rounding: `units` of 10^-`scale` (1999 at scale 2 is 19.99).
struct TavrinPrice {
    int64_t units = 0;
    int scale = 0;
    bool operator==(const TavrinPrice&) const = default;
};

/// The store facade's back end. This one sells nothing: every query answers "none", and the
/// four protected calls raise the store's events for a back end that does sell.
class TavrinStoreImplementation {
public:
    virtual ~TavrinStoreImplementation() = default;
    virtual void BuyProduct(const std::string& /*productId*/) {}
    virtual void RestorePurchases() {}
    virtual bool IsProductPurchased(const std::string& /*productId*/) const { return false; }
    virtual std::string GetPriceString(const std::string& /*productId*/) const { return {}; }
    virtual TavrinPrice GetPrice(const std::string& /*productId*/) const { return {}; }
    virtual std::string GetTitle(const std::string& /*productId*/) const { return {}; }
    virtual std::string GetDescription(const std::string& /*productId*/) const { return {}; }
    virtual int GetProductQuantity(const std::string& /*productId*/) const { return 0; }
    virtual std::string GetISOCurrencyCode(const std::string& /*productId*/) const { return {}; }
    virtual void Initialize(const std::vector<TavrinProduct>& /*products*/) {}

protected:
    void CallPurchaseSucceeded(const std::string& productId);
    void CallPurchaseFailed(const std::string& productId, const std::string& reason);
    void CallStoreInitializationSucceeded();
    void CallStoreInitializationFailed();
};

/// The service framework's in-app store: the configured products and requests forwarded to its
/// implementation. No purchase service exists on this platform, so it starts with the inert
/// implementation, says so once, and reports a failed start. The game never calls it; it starts
/// by itself when the configuration switches it on.
class TavrinStore : public TavrinSingleton<TavrinStore> {
public:
    static constexpr const char* kTypeName = "game::TavrinStore";

    static platform::Event<std::string>& OnPurchaseSucceeded();
    static platform::Event<std::string, std::string>& OnPurchaseFailed();
    static platform::Event<>& OnStoreInitializationSucceeded();
    static platform::Event<>& OnStoreInitializationFailed();

    /// Start-up step: with "usesTavrinStore" and "autoInitializeTavrinStore" on, makes the store
    /// and initialises it once the configuration is there (at its first frame).
    static void BeginAutoInitialize();

    /// Once: the inert implementation, the warning, `OnStoreInitializationFailed`, the products.
    void Initialize() override;
    /// The first configured product of that local identifier; none is logged.
    std::optional<TavrinProduct> GetTavrinProduct(const std::string& productId) const;

    void BuyProduct(const std::string& productId) { _implementation->BuyProduct(productId); }
    void RestorePurchases() { _implementation->RestorePurchases(); }
    bool IsProductPurchased(const std::string& productId) const {
        return _implementation->IsProductPurchased(productId);
    }
    std::string GetPriceString(const std::string& productId) const {
        return _implementation->GetPriceString(productId);
    }
    TavrinPrice GetPrice(const std::string& productId) const { return _implementation->GetPrice(productId); }
    std::string GetTitle(const std::string& productId) const { return _implementation->GetTitle(productId); }
    std::string GetDescription(const std::string& productId) const {
        return _implementation->GetDescription(productId);
    }
    int GetProductQuantity(const std::string& productId) const {
        return _implementation->GetProductQuantity(productId);
    }
    std::string GetISOCurrencyCode(const std::string& productId) const {
        return _implementation->GetISOCurrencyCode(productId);
    }

    void Update() override;

private:
    std::unique_ptr<TavrinStoreImplementation> _implementation =
        std::make_unique<TavrinStoreImplementation>();
    bool _waitingToInitialize = false;
};

}  // namespace game
