#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

LoopbackHttpServer::LoopbackHttpServer(int status) : fStatus(status) {
    fListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which is read back below into fPort.
    address.sin_port = 0;
    if (fListener < 0 || bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fListener, 8) != 0)
        return;
    socklen_t length = sizeof address;
    getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
    fPort = ntohs(address.sin_port);
    fThread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    fStop = true;
    if (fThread.joinable()) fThread.join();
    // Closed only after the join, so Serve never polls a closed descriptor.
    if (fListener >= 0) close(fListener);
}

// Polls in short steps so the destructor never waits long; silent connections stay open until
// the server stops.
void LoopbackHttpServer::Serve() {
    std::vector<int> silent;
    while (!fStop) {
        pollfd waiting{fListener, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int client = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Read the request head (the probe sends no body).
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && !fStop) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        // Counted even when the head never completed because the client closed or the server is
        // stopping.
        ++fRequests;
        if (fStatus == 0) {
            silent.push_back(client);
            continue;
        }
        // For a status of 404 this sends "HTTP/1.1 404 Answer" with Content-Length 0 and
        // Connection: close, so the client sees where the answer ends.
        const std::string answer = "HTTP/1.1 " + std::to_string(fStatus) +
                                   " Answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ssize_t ignored = write(client, answer.data(), answer.size());
        (void)ignored;
        close(client);
    }
    for (int client : silent) close(client);
}
