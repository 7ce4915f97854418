// A small HTTP server on 127.0.0.1 for the tests of the web requests. It records every request
// and answers by path:
//   /ok       200 with the text "thanks \u00e9" (UTF-8)
//   /missing  404, /error 500, /moved 302 to /ok
//   /stall    answers 200 only after `StallSeconds` or when the server stops
//   /big      200 with `BigSize` bytes of 'x' and their Content-Length
// A longer path answers as its first segment ("/error/lib/translate.php" as "/error").
// With a certificate and key it speaks HTTPS instead.
#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    std::string userAgent;
    httplib::Params params; // form fields of an urlencoded body, decoded
    httplib::MultipartFormDataMap files;
};

class LoopbackServer {
public:
    static constexpr int StallSeconds = 5;
    static constexpr int BigSize = 256 * 1024;

    LoopbackServer() : server_(std::make_unique<httplib::Server>()) { Start(); }
    LoopbackServer(const std::string& certPath, const std::string& keyPath)
        : server_(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str())), https_(true) {
        Start();
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        released.notify_all();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    QString Url(const char* path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(https_ ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(port_)
            .arg(QString::fromLatin1(path));
    }
    std::vector<RecordedRequest> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void Record(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        r.contentType = req.get_header_value("Content-Type");
        r.userAgent = req.get_header_value("User-Agent");
        r.files = req.files;
        if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
            httplib::detail::parse_query_text(req.body, r.params);
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(r));
    }

    void Start() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // A longer path answers as its first segment: "/ok/lib/x.php" as "/ok".
            const std::string path = req.path.substr(0, req.path.find('/', 1));
            if (path == "/ok") {
                res.set_content("thanks \xC3\xA9", "text/plain; charset=UTF-8");
            } else if (path == "/missing") {
                res.status = 404;
                res.set_content("not here", "text/plain");
            } else if (path == "/error") {
                res.status = 500;
                res.set_content("broken", "text/plain");
            } else if (path == "/moved") {
                res.set_redirect("/ok");
            } else if (path == "/stall") {
                std::unique_lock<std::mutex> lock(mutex_);
                released.wait_for(lock, std::chrono::seconds(StallSeconds), [this] { return released_; });
                res.set_content("late", "text/plain");
            } else if (path == "/big") {
                res.set_content(std::string(BigSize, 'x'), "application/octet-stream");
            } else {
                res.status = 404;
            }
        };
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        port_ = server_->bind_to_any_port("127.0.0.1");
        // The socket listens from here on, so requests queue until the loop runs.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only ends a loop that is already running.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::unique_ptr<httplib::Server> server_;
    bool https_ = false;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released;
    bool released_ = false;
    std::vector<RecordedRequest> requests_;
};

} // namespace testsupport
