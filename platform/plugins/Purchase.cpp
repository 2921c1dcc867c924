/*
 * Forwards purchase requests to the installed backend; with none, a request is dropped without any
 * callback.
 */
#include "platform/plugins/Purchase.h"

namespace platform::plugins {

PurchaseListener::~PurchaseListener() {
    // Has no effect on a listener that has since replaced this one.
    Purchase::instance().forget(this);
}

void Purchase::init(const std::string& configuration) {
    if (backend()) backend()->init(configuration);
}

void Purchase::refreshProducts() {
    if (backend()) backend()->refreshProducts();
}

void Purchase::setUserSideVerification(bool on) {
    if (backend()) backend()->setUserSideVerification(on);
}

void Purchase::purchase(const std::string& productName) {
    if (backend()) backend()->purchase(productName);
}

}  // namespace platform::plugins
