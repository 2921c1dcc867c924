#pragma once

#include <string>
#include <vector>

#include "platform/plugins/Purchase.h"

namespace platform::plugins {

class DesktopPurchase : public PurchaseBackend {
public:
    void init(const std::string& configuration) override;
    void refreshProducts() override;
    void setUserSideVerification(bool on) override { m_userSideVerification = on; }
    void purchase(const std::string& productName) override;

    // "PurchaseProducts" of the settings; empty (and a log line) when missing or malformed.
    static std::vector<Product> configuredProducts();

private:
    bool m_userSideVerification = false;
    int m_purchases = 0;
};

}  // namespace platform::plugins
