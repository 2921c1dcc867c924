/*
 * Defines the front the game calls for purchases and the interface a backend implements. Calls go
 * from the front to the backend; results travel back through deliver and the main-thread queue to
 * the one attached listener.
 */
#pragma once

#include <string>

#include "platform/plugins/PluginFront.h"
#include "platform/plugins/PurchaseListener.h"

namespace platform::plugins {

class PurchaseBackend {
public:
    virtual ~PurchaseBackend() = default;
    virtual void init(const std::string& configuration) = 0;
    virtual void refreshProducts() = 0;
    virtual void setUserSideVerification(bool on) = 0;
    virtual void purchase(const std::string& productName) = 0;
};

// The purchase plug-in. Outcomes come back as PurchaseListener callbacks.
class Purchase : public PluginFront<Purchase, PurchaseBackend, PurchaseListener> {
public:
    void init(const std::string& configuration);
    void refreshProducts();
    void setUserSideVerification(bool on);
    void purchase(const std::string& productName);

    void reset() { resetFront(); }

private:
    // Lets instance() in the base reach the private constructor.
    friend class PluginFront<Purchase, PurchaseBackend, PurchaseListener>;
    Purchase() = default;
};

}  // namespace platform::plugins
