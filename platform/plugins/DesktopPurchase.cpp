/*
 * Plays a store from the settings: products come from a JSON list, and results go to the listener
 * through the Purchase front. refreshProducts and purchase both parse the list again through
 * configuredProducts, so a changed setting counts from the next call. An empty list or an unknown
 * product is reported as a failure rather than left without an answer.
 */
#include "platform/plugins/DesktopPurchase.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "platform/Settings.h"

namespace platform::plugins {

void DesktopPurchase::init(const std::string&) {
    Purchase::instance().deliver([](PurchaseListener& l) { l.onInitialized(true); });
}

namespace {

// A product field: text, or a number or flag written as text; empty when absent. False for a list
// or an object, which no field is.
bool fieldText(const Json::Value& product, const char* key, std::string& out) {
    // The const operator[] gives null for an absent key, so absent and null fields both end as an
    // empty text; a price of 5 becomes "5".
    const Json::Value& v = product[key];
    if (v.isArray() || v.isObject()) return false;
    out = v.isNull() ? std::string() : v.asString();
    return true;
}

}  // namespace

std::vector<Product> DesktopPurchase::configuredProducts() {
    std::vector<Product> products;
    const std::string text = Settings::instance().text("PurchaseProducts");
    Json::Value list;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        parsed = !text.empty() && reader->parse(text.data(), text.data() + text.size(), &list, &errors);
    } catch (const std::exception&) {
        parsed = false;  // nested deeper than the reader allows
    }
    if (!parsed || !list.isArray()) {
        engine::writeLog("purchase: PurchaseProducts is missing or not a list");
        return products;
    }
    for (const Json::Value& p : list) {
        Product product;
        // The type test comes first because indexing by key needs an object. A bad entry is
        // skipped alone and the rest of the list still counts.
        if (!p.isObject() || !p["name"].isString()) {
            engine::writeLog("purchase: a product of PurchaseProducts has no name");
            continue;
        }
        product.name = p["name"].asString();
        if (!fieldText(p, "id", product.id) || !fieldText(p, "price", product.priceText) ||
            !fieldText(p, "currency", product.currency)) {
            engine::writeLog("purchase: product %s of PurchaseProducts has a field that is not text",
                             product.name.c_str());
            continue;
        }
        products.push_back(product);
    }
    return products;
}

void DesktopPurchase::refreshProducts() {
    std::vector<Product> products = configuredProducts();
    if (products.empty()) {
        Purchase::instance().deliver(
            [](PurchaseListener& l) { l.onProductRequestFailure("no products configured on the desktop"); });
        return;
    }
    Purchase::instance().deliver([products](PurchaseListener& l) { l.onProductRequestSuccess(products); });
}

void DesktopPurchase::purchase(const std::string& productName) {
    // Starts with just the name, so that onFailure can tell which product was asked for when the
    // list does not have it.
    Product product{productName, "", "", "", ""};
    bool known = false;
    for (const Product& p : configuredProducts())
        if (p.name == productName) {
            // With duplicate names the first entry wins.
            product = p;
            known = true;
            break;
        }
    if (!known) {
        engine::writeLog("purchase: unknown product %s", productName.c_str());
        Purchase::instance().deliver(
            [product](PurchaseListener& l) { l.onFailure(product, "unknown product"); });
        return;
    }
    // Only "cancel" and "failure" are told apart; any other text ends in success.
    const std::string outcome = Settings::instance().text("PurchaseOutcome", "success");
    engine::writeLog("purchase: %s on the desktop: %s", productName.c_str(), outcome.c_str());
    if (outcome == "cancel") {
        Purchase::instance().deliver([product](PurchaseListener& l) { l.onCanceled(product); });
    } else if (outcome == "failure") {
        Purchase::instance().deliver(
            [product](PurchaseListener& l) { l.onFailure(product, "declined by the desktop stand-in"); });
    } else {
        std::ostringstream receipt;
        // Counts successes over all products: id "gem" first gives DESKTOP-RECEIPT-gem-1, and the
        // next success ends in -2. The receipt is set before the lambda copies the product.
        receipt << "DESKTOP-RECEIPT-" << product.id << "-" << ++m_purchases;
        product.receiptCipher = receipt.str();
        Purchase::instance().deliver([product](PurchaseListener& l) { l.onSuccess(product); });
    }
}

}  // namespace platform::plugins
