// The server library's wire coding against the raw libraries under it: building a level-1 request,
// and unwrapping and reading a 64 KB level-1 reply, next to libb64 and tinyxml2 on the same bytes.

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/xml/Base64.h"
#include "kesto/KestoConfig.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/ReplyReader.h"
#include "kesto/RequestWriter.h"
#include "kesto/SecretManager.h"
#include "platform/Settings.h"

namespace {

// The request side's namespace; replyBody writes the same text into its envelope by hand.
const char kNamespace[] = "http://ns.example";

// prefix + n + suffix.
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    // Holds 63 characters and the terminator; snprintf cuts a longer result short without telling.
    // numbered("00", 4, "_value") gives "004_value".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%d%s", prefix, n, suffix);
    return buffer;
}

// A save of 50 objects with 20 parameters: what the cloud save sends at its largest.
Kesto::ObjectDataPacket requestPacket() {
    // A static, so the level stays at 1 for whatever runs later in the process.
    Kesto::KestoConfig::secretLevel = 1;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId("9f3c2a7d5e814b06a1c4e2f7b3d90a58");
    // The bound is the size of params, not i, so entries already in there would count towards the
    // 20.
    for (int i = 0; packet.params.size() < 20; ++i)
        packet.setParam(numbered("param", i), numbered("value ", i * 7919));
    for (int i = 0; i < 50; ++i) {
        // Ten object types, five objects of each: object 3 gets type 1003, IDX 503 and the values
        // 300 to 305 under "000_value" to "005_value".
        Kesto::ObjectInfo object(1000 + i % 10, numbered("fish", i));
        object.IDX = 500 + i;
        for (int k = 0; k < 6; ++k) object.setDataToInt(numbered("00", k, "_value"), i * 100 + k);
        packet.addObjectSet(object);
    }
    return packet;
}

void appendAttribute(std::string& out, const char* key, const std::string& value) {
    out += ' ';
    out += key;
    out += "=\"";
    // Only the value goes through encryptURL; the key is written as it stands and has to be a
    // valid attribute name.
    out += Kesto::SecretManager::encryptURL(value);
    out += '"';
}

// A level-1 "objectinfo" reply of 200 saved objects, about 64 KB on the wire.
std::string replyBody() {
    // The time is put in percent form by hand (%20 a space, %3A a colon), because it does not pass
    // through appendAttribute.
    std::string document = "<objectinfo error=\"0\" time=\"2024-05-20%2009%3A30%3A00.250\">";
    for (int i = 0; i < 200; ++i) {
        Kesto::BaseObject object;
        for (int k = 0; k < 6; ++k)
            object.setDataToString(numbered("0", k, "_key"), numbered("v", i * 31 + k));
        document += "<object";
        appendAttribute(document, "IDX", std::to_string(1000 + i));
        appendAttribute(document, "REG_DATE", "2024-05-20 09:30:00.250");
        appendAttribute(document, "OBJECT_TYPE", std::to_string(1000 + i % 10));
        appendAttribute(document, "OBJECT_NAME", numbered("fish", i));
        appendAttribute(document, "OBJECT_DATA", object.toBaseHashMap()["OBJECT_DATA"]);
        document += "/>";
    }
    document += "</objectinfo>";
    // The raw benchmarks search for "S064/" and the closing return tag to find the base64 text.
    // Change either here and their searches must change too: a failed find gives npos, and npos +
    // 5 wraps round to 4.
    std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:objectinfoResponse "
        "xmlns:ns=\"http://ns.example\"><ns:return>S064/";
    body += engine::base64Encode(document);
    body += "</ns:return></ns:objectinfoResponse></soapenv:Body></soapenv:Envelope>";
    return body;
}

std::string rawEncode(const std::string& bytes) {
    // Base64 makes 4 characters of 3 bytes, and libb64 may add line breaks. Twice the input plus 8
    // covers both: 300 bytes need 400 characters and a few breaks, and get 608.
    std::vector<char> out(bytes.size() * 2 + 8);
    base64_encodestate state;
    base64_init_encodestate(&state);
    int n = base64_encode_block(bytes.data(), static_cast<int>(bytes.size()), out.data(), &state);
    // The block call keeps an unfinished group of three in state; the end call writes what is left
    // and the padding, so it must start after the first n characters. Four bytes give 5 characters
    // first, then one more and "==".
    n += base64_encode_blockend(out.data() + n, &state);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

std::string rawDecode(const char* text, std::size_t size) {
    // Four characters decode to at most three bytes, so the text's own size is room enough.
    std::vector<char> out(size);
    base64_decodestate state;
    base64_init_decodestate(&state);
    int n = base64_decode_block(text, static_cast<int>(size), out.data(), &state);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

void BM_EncodeRequestLevel1(benchmark::State& state) {
    // Both benchmarks that call build set this first; BM_RawBase64Encode stops at innerDocument
    // and goes without.
    platform::Settings::instance().set("serviceNamespace", kNamespace);
    Kesto::ObjectDataPacket packet = requestPacket();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The packet is filled once, before the loop, so the time is that of building the request
        // and destroying it again.
        Kesto::WireRequest request = Kesto::RequestWriter::build(packet);
        bytes = request.body.size();
        benchmark::DoNotOptimize(request);
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_RawBase64Encode(benchmark::State& state) {
    Kesto::ObjectDataPacket packet = requestPacket();
    // Made outside the loop, so that only the base64 step and its buffers are timed, not the
    // writing of the XML.
    const std::string document = Kesto::RequestWriter::innerDocument(packet);
    for (auto _ : state) benchmark::DoNotOptimize(rawEncode(document));
    state.counters["document_bytes"] = static_cast<double>(document.size());
}

void BM_DecodeAndParseReplyLevel1(benchmark::State& state) {
    const std::string body = replyBody();
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new packet each time, so that no iteration starts with the rows of the one before;
        // making and destroying it is part of the time.
        Kesto::ObjectInfoPacket packet;
        Kesto::ReplyReader::fill(Kesto::ReplyReader::unwrap(body), packet);
        rows = packet.rows.size();
        benchmark::DoNotOptimize(packet);
    }
    state.counters["body_bytes"] = static_cast<double>(body.size());
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_RawBase64Decode(benchmark::State& state) {
    const std::string body = replyBody();
    // The 5 steps over the marker. Base64 has no '<', so the first closing tag found is the true
    // end of the text.
    const std::size_t start = body.find("S064/") + 5, end = body.find("</ns:return>");
    for (auto _ : state) benchmark::DoNotOptimize(rawDecode(body.data() + start, end - start));
}

void BM_RawXmlParse(benchmark::State& state) {
    // Unwrapped once, outside the loop: only the parse is timed. Parse works on its own copy, so
    // the same text serves every iteration.
    const std::string plain = Kesto::ReplyReader::unwrap(replyBody());
    for (auto _ : state) {
        tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
        benchmark::DoNotOptimize(document.Parse(plain.data(), plain.size()));
    }
}

// libb64 and tinyxml2 back to back: the floor under the library's own reply reading.
void BM_RawDecodeAndParse(benchmark::State& state) {
    const std::string body = replyBody();
    const std::size_t start = body.find("S064/") + 5, end = body.find("</ns:return>");
    for (auto _ : state) {
        // Cuts the body before the marker, puts the decoded document in its place and adds the
        // tail from the closing tag on, so that a single parse reads envelope and content
        // together.
        std::string plain = body.substr(0, start - 5);
        plain += rawDecode(body.data() + start, end - start);
        plain.append(body, end, std::string::npos);
        tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
        benchmark::DoNotOptimize(document.Parse(plain.data(), plain.size()));
    }
}

// Ours and the raw libraries in turn within each iteration, so that a busy machine slows both
// alike; "ratio" is ours over raw.
template <class Ours, class Raw>
void runPaired(benchmark::State& state, Ours ours, Raw raw) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{}, rawTotal{};
    for (auto _ : state) {
        // The middle reading ends raw's share and starts ours, so no time falls between the two.
        // The benchmark's own time per iteration holds both halves; only the counters tell them
        // apart.
        auto t0 = Clock::now();
        raw();
        auto t1 = Clock::now();
        ours();
        auto t2 = Clock::now();
        rawTotal += t1 - t0;
        oursTotal += t2 - t1;
    }
    auto perIteration = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ours_us"] = perIteration(oursTotal);
    state.counters["raw_us"] = perIteration(rawTotal);
    // The iteration count cancels out: 300 us for ours against 100 us for raw gives 3.
    state.counters["ratio"] = perIteration(oursTotal) / perIteration(rawTotal);
}

void BM_PairedEncode(benchmark::State& state) {
    platform::Settings::instance().set("serviceNamespace", kNamespace);
    Kesto::ObjectDataPacket packet = requestPacket();
    // The raw half gets the finished document, ours starts from the packet; the ratio therefore
    // sets a whole build against the base64 step alone.
    const std::string document = Kesto::RequestWriter::innerDocument(packet);
    runPaired(
        state, [&] { benchmark::DoNotOptimize(Kesto::RequestWriter::build(packet)); },
        [&] { benchmark::DoNotOptimize(rawEncode(document)); });
}

void BM_PairedDecodeAndParse(benchmark::State& state) {
    const std::string body = replyBody();
    const std::size_t start = body.find("S064/") + 5, end = body.find("</ns:return>");
    runPaired(
        state,
        [&] {
            // Both halves start from the same body, but only this one also fills a packet with the
            // rows.
            Kesto::ObjectInfoPacket packet;
            Kesto::ReplyReader::fill(Kesto::ReplyReader::unwrap(body), packet);
            benchmark::DoNotOptimize(packet);
        },
        [&] {
            std::string plain = body.substr(0, start - 5);
            plain += rawDecode(body.data() + start, end - start);
            plain.append(body, end, std::string::npos);
            tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
            benchmark::DoNotOptimize(document.Parse(plain.data(), plain.size()));
        });
}

BENCHMARK(BM_EncodeRequestLevel1);
BENCHMARK(BM_RawBase64Encode);
BENCHMARK(BM_DecodeAndParseReplyLevel1);
BENCHMARK(BM_RawBase64Decode);
BENCHMARK(BM_RawXmlParse);
BENCHMARK(BM_RawDecodeAndParse);
BENCHMARK(BM_PairedEncode);
BENCHMARK(BM_PairedDecodeAndParse);

}  // namespace

BENCHMARK_MAIN();
