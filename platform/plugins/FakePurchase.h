#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/plugins/Purchase.h"

namespace platform::plugins {

// Test stand-in: records the calls; purchase() takes the next scripted outcome, if any (none: no
// callback, so the test can fire a late one itself). Products are looked up in `products` by name.
class FakePurchase : public PurchaseBackend {
public:
    enum class Outcome { Success, Failure, Cancel };
    struct Scripted {
        Outcome outcome = Outcome::Success;
        std::string message;  // of a failure
    };

    void init(const std::string& configuration) override { calls.push_back("init " + configuration); }
    void refreshProducts() override { calls.push_back("refreshProducts"); }
    void setUserSideVerification(bool on) override {
        calls.push_back(std::string("setUserSideVerification ") + (on ? "true" : "false"));
    }
    void purchase(const std::string& productName) override;

    void fire(std::function<void(PurchaseListener&)> callback) {
        Purchase::instance().deliver(std::move(callback));
    }
    void fireProducts() {
        fire([list = products](PurchaseListener& l) { l.onProductRequestSuccess(list); });
    }
    Product product(const std::string& name) const;

    std::vector<std::string> calls;
    std::vector<Product> products;
    std::deque<Scripted> outcomes;
};

}  // namespace platform::plugins
