#include "server/HttpListener.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>


namespace server {

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;

}  // namespace

HttpListener::HttpListener(GameServer& server) : m_server(server), m_http(std::make_unique<httplib::Server>()) {
    m_http->set_payload_max_length(kMaxBodyBytes);
    // Replies are small and go out in pieces: without this, delayed ACKs cost tens of ms a request.
    m_http->set_tcp_nodelay(true);
    // The client keeps one connection for its whole session; httplib's default closes it every 5.
    m_http->set_keep_alive_max_count(10000);
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        HttpRequest core;
        core.method = request.method;
        core.path = request.path;
        core.frontEnd = "http";
        // httplib splits the query into parameters; the core wants it as sent.
        size_t query = request.target.find('?');
        core.query = query == std::string::npos ? "" : request.target.substr(query + 1);
        for (const auto& [name, value] : request.headers) core.headers.emplace_back(name, value);
        core.body = request.body;
        HttpReply reply = m_server.handle(core);
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        response.status = reply.status;
        if (reply.drop) {
            // A lost reply: the status line goes out, then the connection closes before the body.
            response.set_content_provider(
                reply.body.size(), reply.contentType,
                [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.set_content(reply.body, reply.contentType.c_str());
    };
    const char* everything = ".*";
    m_http->Post(everything, serve);
    m_http->Get(everything, serve);
    m_http->Put(everything, serve);
    m_http->Delete(everything, serve);
    m_http->Patch(everything, serve);
}

HttpListener::~HttpListener() { stop(); }

bool HttpListener::isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

bool HttpListener::parseAddress(const std::string& text, std::string& host, int& port, std::string& error) {
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos || (close + 1 < text.size() && text[close + 1] != ':')) {
            error = "bad address " + text;
            return false;
        }
        host = text.substr(1, close - 1);
        portText = close + 1 < text.size() ? text.substr(close + 2) : "8080";
    } else {
        size_t colon = text.find(':');
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
            error = "bad address " + text + ": write an IPv6 address in brackets, as [::1]:8080";
            return false;
        }
        host = text.substr(0, colon);
        portText = colon == std::string::npos ? "8080" : text.substr(colon + 1);
    }
    long value = 0;
    bool digits = !portText.empty() && portText.size() <= 5 &&
                  std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) value = std::stol(portText);
    if (!digits || value < 1 || value > 65535) {
        error = "bad port in " + text + ": a number 1-65535";
        return false;
    }
    if (host.empty()) {
        error = "bad address " + text + ": no host";
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

bool HttpListener::bind(const std::string& host, int port, bool allowOtherHosts, std::string& error) {
    if (!isLoopback(host) && !allowOtherHosts) {
        error = "refusing to listen on " + host + ": only loopback without --allow-remote";
        return false;
    }
    const std::string address = host == "localhost" ? "127.0.0.1" : host;
    if (port == 0) {
        m_port = m_http->bind_to_any_port(address.c_str());
        if (m_port <= 0) {
            error = "cannot bind " + address;
            return false;
        }
        return true;
    }
    if (!m_http->bind_to_port(address.c_str(), port)) {
        error = "cannot bind " + address + ":" + std::to_string(port);
        return false;
    }
    m_port = port;
    return true;
}

bool HttpListener::run() { return m_http->listen_after_bind(); }

void HttpListener::stop() {
    if (m_http) m_http->stop();
}

void HttpListener::waitUntilReady() {
    while (!m_http->is_running()) std::this_thread::yield();
}

}  // namespace server
