#pragma once

// A raw HTTP client for the listener's tests: bytes in, bytes out, on loopback.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace servertest {

// One raw client connection to the listener, closed when it goes. Its reads give up after 30 s,
// so that a server that never answers fails the test instead of hanging it.
class RawClient {
public:
    explicit RawClient(int port) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{30, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Everything until the server closes; what came before the close.
    std::string readToClose() {
        std::string all = m_pending;
        m_pending.clear();
        char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<size_t>(n));
        return all;
    }
    // One reply: its head and the body its Content-Length announces; "" when the server closed first.
    std::string readReply() {
        char buffer[4096];
        for (;;) {
            size_t end = m_pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t length = m_pending.find("Content-Length: ");
                size_t body = length == std::string::npos || length > end
                                  ? 0
                                  : std::stoul(m_pending.substr(length + 16));
                if (m_pending.size() >= end + 4 + body) {
                    std::string reply = m_pending.substr(0, end + 4 + body);
                    m_pending.erase(0, reply.size());
                    return reply;
                }
            }
            ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return "";
            m_pending.append(buffer, static_cast<size_t>(n));
        }
    }
    // Whether the server has closed: waits up to `ms` for it (a pace, not a verdict).
    bool closedWithin(int ms) {
        pollfd ready{m_fd, POLLIN, 0};
        if (poll(&ready, 1, ms) <= 0) return false;
        char byte;
        return recv(m_fd, &byte, 1, MSG_PEEK) <= 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    std::string m_pending;
};

// One raw HTTP exchange on loopback, written the way the client's transport writes it.
inline std::string exchange(int port, const std::string& request) {
    RawClient client(port);
    if (!client.connected() || !client.send(request)) return "";
    return client.readToClose();
}

inline std::string post(const std::string& service, const std::string& body,
                        const std::string& extraHeaders = "") {
    return "POST /ZelbServer/services/" + service +
           "?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; "
           "charset=utf-8\r\nSOAPAction:http://ns.example/" +
           service + "\r\nContent-Length:" + std::to_string(body.size()) + "\r\n" + extraHeaders +
           "Connection: close\r\n\r\n" + body;
}

inline std::string bodyOf(const std::string& response) {
    size_t at = response.find("\r\n\r\n");
    return at == std::string::npos ? "" : response.substr(at + 4);
}

}  // namespace servertest
