// A loopback HTTP server whose answers the test sets per path: a body with or without a declared
// length, or a body that stops after some bytes and stalls until the server stops.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// Keeps its routes and hit counts in maps shared between the test thread and the server's threads,
// always under mutex_; stopping_ and wake_ exist so that stalled answers can be ended when the
// server is destroyed.
class UpdateServer {
public:
    enum class Kind { WithLength, Chunked, Stall };

    // Binds to a free port on loopback before the listening thread starts, so port_ is known at
    // once; the loop waits until the server runs, so Url can be fetched as soon as the constructor
    // returns.
    UpdateServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stopping_ is set and waiters woken before stop(), since a stalled provider keeps returning
    // true, and so keeps its connection open, until it sees stopping_.
    ~UpdateServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Stall: sends `body` (declaring `declared` bytes when above 0), then sends nothing more.
    void Serve(const std::string& path, const std::string& body, Kind kind = Kind::WithLength,
               size_t declared = 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A later call for the same path replaces the earlier answer; requests already being
        // answered keep the copy they took.
        routes_[path] = Route{body, kind, declared};
    }
    QString Url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromLatin1(path));
    }
    // Counts every request for the path, 404s included; operator[] adds a zero entry for a path
    // never asked for.
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

private:
    struct Route {
        std::string body;
        Kind kind = Kind::WithLength;
        size_t declared = 0;
    };

    // Runs on a server thread; the route is copied under the lock so the body is sent without
    // holding mutex_.
    void Answer(const httplib::Request& req, httplib::Response& res) {
        Route route;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[req.path];
            const auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            route = it->second;
        }
        if (route.kind == Kind::WithLength) {
            res.set_content(route.body, "application/octet-stream");
        } else if (route.kind == Kind::Chunked) {
            res.set_chunked_content_provider(
                "application/octet-stream", [body = route.body](size_t offset, httplib::DataSink& sink) {
                    // Sends the body in pieces of at most 4096 bytes: a 10000-byte body goes out
                    // as 4096, 4096 and 1808 bytes, then done(); an empty body is done at once.
                    const size_t piece = std::min<size_t>(4096, body.size() - offset);
                    if (piece) sink.write(body.data() + offset, piece);
                    if (offset + piece >= body.size()) sink.done();
                    return true;
                });
        } else {
            // Writes all that is left on the first call, then on each later call waits up to 50 ms
            // for stopping_, keeping the connection open with nothing more sent until the server
            // stops.
            auto provider = [this, body = route.body](size_t offset, httplib::DataSink& sink) {
                if (offset < body.size()) {
                    sink.write(body.data() + offset, body.size() - offset);
                    return true;
                }
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; });
                return !stopping_;
            };
            // With a declared length, the response announces more bytes than the body may hold, so
            // a client waits for the rest; without one it is chunked and never ends.
            if (route.declared)
                res.set_content_provider(route.declared, "application/octet-stream",
                                         [provider](size_t offset, size_t, httplib::DataSink& sink) {
                                             return provider(offset, sink);
                                         });
            else
                res.set_chunked_content_provider("application/octet-stream", provider);
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

} // namespace testsupport
