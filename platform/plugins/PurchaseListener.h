#pragma once

#include <string>
#include <vector>

namespace platform::plugins {

// A product of the store listing.
struct Product {
    std::string name;           // the name the game buys it by
    std::string id;             // the store's product id
    std::string priceText;      // localised, e.g. "$0.99"
    std::string currency;       // currency code, e.g. "USD"
    std::string receiptCipher;  // ciphered receipt of a completed purchase (the game never reads it back)
};

// Purchase plug-in callbacks, delivered on the main thread, in this order of operations.
class PurchaseListener {
public:
    // Detaches itself from the plug-in: a callback still queued for it is dropped.
    virtual ~PurchaseListener();
    virtual void onInitialized(bool ok) { (void)ok; }
    virtual void onSuccess(const Product& product) { (void)product; }
    virtual void onFailure(const Product& product, const std::string& message) {
        (void)product;
        (void)message;
    }
    virtual void onCanceled(const Product& product) { (void)product; }
    virtual void onRestored(const Product& product) { (void)product; }
    virtual void onProductRequestSuccess(const std::vector<Product>& products) { (void)products; }
    virtual void onProductRequestFailure(const std::string& message) { (void)message; }
    virtual void onRestoreComplete(bool ok, const std::string& message) {
        (void)ok;
        (void)message;
    }
};

}  // namespace platform::plugins
