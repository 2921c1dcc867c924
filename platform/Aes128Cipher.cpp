/*
 * Turns text into hexadecimal cipher text and back through OpenSSL's EVP interface. Both public
 * methods check the key length first, since EVP reads the key through a bare pointer with no size,
 * then hand their bytes to one shared routine whose flag picks the direction. Hex conversion sits
 * outside that routine: after it when encrypting, before it when decrypting.
 */
#include "platform/Aes128Cipher.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "platform/HexText.h"

namespace platform {
namespace {

constexpr std::size_t kKeyBytes = 16;

// Lets unique_ptr release the context on each return path of run, including the early failures.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

bool checkKey(const std::string& key, const char* what) {
    if (key.size() == kKeyBytes) return true;
    engine::writeLog("cipher: %s refused, the key is %zu bytes instead of 16", what, key.size());
    return false;
}

// One pass of EVP over the input; false when OpenSSL refuses (bad padding on decryption).
bool run(bool encrypting, const std::string& key, const unsigned char* in, std::size_t inLen,
         std::vector<unsigned char>& out) {
    // EVP takes int lengths, so larger inputs are refused before the cast; the margin also leaves
    // room for the added padding block.
    if (inLen > static_cast<std::size_t>(INT_MAX) - 32) return false;
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr, encrypting ? 1 : 0) != 1)
        return false;
    // Padding can add up to a full block: 5 bytes become 16, and 16 become 32.
    out.assign(inLen + 16, 0);
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in, static_cast<int>(inLen)) != 1) return false;
    // The final call writes after the n bytes already produced. On decryption it also checks and
    // strips the padding, so n + tail can be less than the input length.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return false;
    out.resize(static_cast<std::size_t>(n + tail));
    return true;
}

}  // namespace

std::string Aes128Cipher::encrypt(const std::string& key, const std::string& text) {
    if (!checkKey(key, "encryption")) return {};
    std::vector<unsigned char> out;
    if (!run(true, key, reinterpret_cast<const unsigned char*>(text.data()), text.size(), out)) {
        engine::writeLog("cipher: encryption failed");
        return {};
    }
    return toHex(std::string(out.begin(), out.end()));
}

std::string Aes128Cipher::decrypt(const std::string& key, const std::string& hexText) {
    if (!checkKey(key, "decryption")) return {};
    const std::optional<std::string> bytes = fromHex(hexText);
    if (!bytes) {
        engine::writeLog("cipher: decryption refused, the cipher text is not hexadecimal digit pairs");
        return {};
    }
    std::vector<unsigned char> out;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes->data());
    // Padded cipher text is at least one block long, so even an encrypted empty text arrives as 16
    // bytes (32 digits); zero bytes are therefore refused.
    if (bytes->empty() || bytes->size() % 16 != 0 || !run(false, key, in, bytes->size(), out)) {
        engine::writeLog("cipher: decryption failed, not a whole padded cipher text");
        return {};
    }
    return std::string(out.begin(), out.end());
}

}  // namespace platform
