/*
 * Runs a store facade whose start always ends in the failure event, because its back end sells
 * nothing. `BeginAutoInitialize` just marks the store as waiting; `Update` then calls `Initialize`
 * at the first frame that finds a configuration. The facade and its back end raise the same set of
 * events, held by the application and not by the store object.
 */
#include "game/services/store/TavrinStore.h"

#include "game/services/TavrinConfig.h"

namespace game {

namespace {
// One set per application, so listeners can subscribe before a store object has been made.
struct StoreEvents {
    platform::Event<std::string> succeeded;
    platform::Event<std::string, std::string> failed;
    platform::Event<> initializationSucceeded;
    platform::Event<> initializationFailed;
};
StoreEvents& Events() { return platform::Application::Current().Statics<StoreEvents>(); }
}  // namespace

void TavrinStoreImplementation::CallPurchaseSucceeded(const std::string& productId) {
    Events().succeeded.Invoke(productId);
}
void TavrinStoreImplementation::CallPurchaseFailed(const std::string& productId, const std::string& reason) {
    Events().failed.Invoke(productId, reason);
}
void TavrinStoreImplementation::CallStoreInitializationSucceeded() {
    Events().initializationSucceeded.Invoke();
}
void TavrinStoreImplementation::CallStoreInitializationFailed() { Events().initializationFailed.Invoke(); }

platform::Event<std::string>& TavrinStore::OnPurchaseSucceeded() { return Events().succeeded; }
platform::Event<std::string, std::string>& TavrinStore::OnPurchaseFailed() { return Events().failed; }
platform::Event<>& TavrinStore::OnStoreInitializationSucceeded() { return Events().initializationSucceeded; }
platform::Event<>& TavrinStore::OnStoreInitializationFailed() { return Events().initializationFailed; }

void TavrinStore::BeginAutoInitialize() {
    const TavrinConfig* config = TavrinConfig::Instance();
    if (!config || !config->UsesTavrinStore() || !config->AutoInitializeTavrinStore()) return;
    if (TavrinStore* store = Instance()) store->_waitingToInitialize = true;
}

void TavrinStore::Update() {
    if (!_waitingToInitialize || !TavrinConfig::Instance()) return;
    // Cleared before the call, so the automatic start is tried once and later frames return early.
    _waitingToInitialize = false;
    Initialize();
}

// A repeated call returns at once. The failure event goes out before the back end receives the
// products and before the store is marked initialised, so listeners must not count on either.
void TavrinStore::Initialize() {
    if (IsInitialized()) return;
    _implementation = std::make_unique<TavrinStoreImplementation>();
    platform::Log::Warning(
        "[TavrinStore] no in-app purchase service on this platform: the store sells nothing");
    Events().initializationFailed.Invoke();
    const TavrinConfig* config = TavrinConfig::Instance();
    _implementation->Initialize(config ? config->TavrinProducts() : std::vector<TavrinProduct>{});
    SetIsInitialized(true);
}

// Returns a copy of the first match. A missing configuration ends in the same warning as an
// unknown id.
std::optional<TavrinProduct> TavrinStore::GetTavrinProduct(const std::string& productId) const {
    if (const TavrinConfig* config = TavrinConfig::Instance())
        for (const TavrinProduct& product : config->TavrinProducts())
            if (product.localIdentifier == productId) return product;
    platform::Log::Warning("[TavrinStore] GetTavrinProduct, could not find TavrinProduct with given id: " +
                           productId);
    return std::nullopt;
}

}  // namespace game
