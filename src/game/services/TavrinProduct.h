#pragma once

#include <string>

namespace game {

/// One product of the in-app store, as authored in TavrinConfig's product list.
struct TavrinProduct {
    enum class ProductType { Consumable = 0, Nonconsumable = 1, Subscription = 2 };

    std::string localIdentifier;
    ProductType productType = ProductType::Consumable;
    int productQuantity = 0;
    std::string appleIdentifier;
    std::string googleIdentifer;  ///< (the key in the asset is spelled so)
};

}  // namespace game
