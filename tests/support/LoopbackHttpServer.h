// A tiny HTTP server on 127.0.0.1 for tests that must see whether, and how often, a probe asks
// the network. It answers every request with one fixed status, or never answers at all, and
// counts the requests it received. It listens on a port the system picks and stops with the
// object.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class LoopbackHttpServer {
public:
    // A status of 0: take the request, never answer (the client runs into its time-out).
    explicit LoopbackHttpServer(int status);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return fPort; }
    int Requests() const { return fRequests.load(); }

private:
    void Serve();

    int fStatus;
    int fListener = -1;
    uint16_t fPort = 0;
    std::atomic<bool> fStop{false};
    std::atomic<int> fRequests{0};
    std::thread fThread;
};
