/*
 * Records each purchase and answers it with the next scripted outcome, delivered through the
 * Purchase front. Outcomes are used up in order, one per call.
 */
#include "platform/plugins/FakePurchase.h"

namespace platform::plugins {

Product FakePurchase::product(const std::string& name) const {
    for (const Product& p : products)
        if (p.name == name) return p;
    // A name not in the list still gives a product, with the other fields empty.
    return Product{name, "", "", "", ""};
}

void FakePurchase::purchase(const std::string& productName) {
    calls.push_back("purchase " + productName);
    if (outcomes.empty()) return;
    // Copied, because pop_front destroys the element that front() refers to.
    const Scripted next = outcomes.front();
    outcomes.pop_front();
    Product p = product(productName);
    switch (next.outcome) {
        case Outcome::Success:
            p.receiptCipher = "FAKE-RECEIPT-" + p.name;
            fire([p](PurchaseListener& l) { l.onSuccess(p); });
            break;
        case Outcome::Failure:
            fire([p, message = next.message](PurchaseListener& l) { l.onFailure(p, message); });
            break;
        case Outcome::Cancel:
            fire([p](PurchaseListener& l) { l.onCanceled(p); });
            break;
    }
}

}  // namespace platform::plugins
