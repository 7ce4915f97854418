/*
 * Makes synchronous HTTP requests through a libcurl that is loaded at run time and reached through
 * a table of function pointers bound once. Every request goes through Perform. CheckUrl parses and
 * screens the address, a fresh easy handle gets the common options, and a per-method prepare step
 * adds the body and its headers. The write and progress callbacks share a Transfer record that
 * counts body bytes and notes why they stopped the transfer. The outcome becomes a Response whose
 * ok is set only for a completed 2xx transfer. A process-wide flag, cleared by the state reset,
 * lets plain HTTP reach loopback hosts.
 */
#include "platform/http/Http.h"

#include "platform/ProcessState.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <curl/curl.h>
#include <dlfcn.h>
#include <memory>
#include <mutex>

namespace {

// Atomic, so setting the flag on one thread and reading it in a request on another do not race.
std::atomic<bool> g_loopbackHttp{false};

void ResetHttpState() {
    g_loopbackHttp = false;
}
const StateResetRegistrar g_reset(&ResetHttpState);

// libcurl is loaded with the first request, not with the program: a conversion never uses the
// network, and libcurl with the dozen libraries it needs would be loaded at every start.
class CurlLibrary {
public:
    // Each pointer has the exact type of the libcurl function it is bound to, so calls through it
    // are type-checked like direct calls.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_name) mime_name = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_filedata) mime_filedata = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;

    // The library, loaded once; nullptr when it cannot be loaded.
    static const CurlLibrary* Loaded() {
        // Function-local statics load the library once, on the first call, with thread-safe
        // initialisation. A failed load is remembered as nullptr and is not tried again.
        static const CurlLibrary* const library = [] {
            static CurlLibrary l;
            return l.Load() ? &l : nullptr;
        }();
        return library;
    }

private:
    bool Load() {
        // RTLD_NOW resolves every symbol here rather than in the middle of a request. RTLD_LOCAL
        // keeps libcurl's symbols out of the global namespace.
        handle_ = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        // The && chain stops at the first missing symbol and fails the whole load, so whenever
        // Loaded() returns the library, every member is non-null.
        return handle_ && Bind(global_init, "curl_global_init") && Bind(easy_init, "curl_easy_init") &&
               Bind(easy_cleanup, "curl_easy_cleanup") && Bind(easy_setopt, "curl_easy_setopt") &&
               Bind(easy_perform, "curl_easy_perform") && Bind(easy_getinfo, "curl_easy_getinfo") &&
               Bind(easy_strerror, "curl_easy_strerror") && Bind(free, "curl_free") &&
               Bind(slist_append, "curl_slist_append") && Bind(slist_free_all, "curl_slist_free_all") &&
               Bind(url, "curl_url") && Bind(url_cleanup, "curl_url_cleanup") &&
               Bind(url_get, "curl_url_get") && Bind(url_set, "curl_url_set") &&
               Bind(mime_init, "curl_mime_init") && Bind(mime_free, "curl_mime_free") &&
               Bind(mime_addpart, "curl_mime_addpart") && Bind(mime_name, "curl_mime_name") &&
               Bind(mime_data, "curl_mime_data") && Bind(mime_filedata, "curl_mime_filedata") &&
               Bind(mime_filename, "curl_mime_filename") && Bind(mime_type, "curl_mime_type");
    }
    template <typename F>
    bool Bind(F& f, const char* name) {
        // dlsym returns a plain void*, which is cast to the member's exact function-pointer type.
        f = reinterpret_cast<F>(dlsym(handle_, name));
        return f != nullptr;
    }

    void* handle_ = nullptr;
};

// Only reached once CheckUrl found the library loaded.
const CurlLibrary& Lib() {
    return *CurlLibrary::Loaded();
}

void GlobalInit() {
    static std::once_flag once;
    // call_once runs the global init a single time, even when the first requests start on several
    // threads at once. Perform calls this before it creates any handle.
    std::call_once(once, [] { Lib().global_init(CURL_GLOBAL_DEFAULT); });
}

// The deleters let unique_ptr release each libcurl object with its own free function on every
// return path.
struct CurlUrlDeleter {
    void operator()(CURLU* u) const { Lib().url_cleanup(u); }
};
struct CurlDeleter {
    void operator()(CURL* c) const { Lib().easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { Lib().slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { Lib().mime_free(m); }
};
using UrlPtr = std::unique_ptr<CURLU, CurlUrlDeleter>;

// The string that curl hands out is copied into a QString and then released with curl_free. A part
// that is missing or fails to read gives an empty string.
QString UrlPart(CURLU* u, CURLUPart part) {
    char* text = nullptr;
    if (Lib().url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
    const QString s = QString::fromUtf8(text);
    Lib().free(text);
    return s;
}

bool IsLoopbackHost(QString host) {
    host = host.toLower();
    if (host.startsWith(QChar('[')) && host.endsWith(QChar(']'))) host = host.mid(1, host.size() - 2);
    if (host == QLatin1String("localhost") || host == QLatin1String("::1")) return true;
    const QStringList parts = host.split(QChar('.'));
    if (parts.size() != 4) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        // toInt accepts a leading sign such as "+1", so every character must also be a digit. The
        // size limit also refuses "0001".
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255) return false;
        for (const QChar c : p)
            if (!c.isDigit()) return false;
    }
    return parts[0] == QLatin1String("127");
}

// The parsed address when the rules let a request go to it.
struct CheckedUrl {
    // A null url means the address was refused, and error says why.
    UrlPtr url;
    bool plainHttp = false;
    bool loopback = false;
    QString error;
};

CheckedUrl CheckUrl(const QString& text) {
    CheckedUrl r;
    // Checked before any Lib() call, because Lib() dereferences the loaded library without
    // checking it.
    if (!CurlLibrary::Loaded()) {
        r.error = QStringLiteral("the HTTP library (libcurl.so.4) could not be loaded");
        return r;
    }
    r.url.reset(Lib().url());
    // This one URL handle is later given to the transfer through CURLOPT_CURLU, so the host
    // checked here is the host that gets contacted.
    if (!r.url || Lib().url_set(r.url.get(), CURLUPART_URL, text.toUtf8().constData(), 0) != CURLUE_OK) {
        r.url.reset();
        r.error = QStringLiteral("invalid address");
        return r;
    }
    const QString scheme = UrlPart(r.url.get(), CURLUPART_SCHEME).toLower();
    const QString host = UrlPart(r.url.get(), CURLUPART_HOST);
    r.loopback = IsLoopbackHost(host);
    if (host.isEmpty()) {
        r.url.reset();
        r.error = QStringLiteral("address without host");
    } else if (scheme == QLatin1String("https")) {
        r.plainHttp = false;
    } else if (scheme == QLatin1String("http") && g_loopbackHttp && r.loopback) {
        r.plainHttp = true;
    } else {
        r.url.reset();
        r.error = QStringLiteral("only HTTPS addresses are allowed");
    }
    return r;
}

// Shared by the write and progress callbacks through their user pointers. It lives on Perform's
// stack for the whole of easy_perform.
struct Transfer {
    const Http::Options* options;
    Http::Response* response;
    qint64 received = 0; // body bytes so far
    bool tooLarge = false;
    bool dataRefused = false;
};

// curl calls this with size*count bytes of body. Returning any other count ends the transfer with
// a write error, and Perform tells the causes apart through tooLarge and dataRefused. Example:
// with maxBodyBytes 100, chunks of 60 and then 50 bring received to 110 on the second chunk, and
// that chunk is refused.
size_t WriteCallback(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A streamed body counts against the limit like a kept one: a host could otherwise fill a disk.
    t->received += static_cast<qint64>(bytes);
    if (t->received > t->options->maxBodyBytes) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    if (t->options->onData) {
        if (!t->options->onData(data, static_cast<qsizetype>(bytes))) {
            t->dataRefused = true;
            return 0;
        }
        return bytes;
    }
    t->response->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

int ProgressCallback(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform reports
    // as cancelled.
    if (t->options->progress && !t->options->progress(dlnow, dltotal)) return 1;
    return 0;
}

// prepare may append header lines through the list reference and report a failure through the
// string. Perform owns the list once prepare returns, whether prepare succeeded or not.
Http::Response Perform(const QString& url, const Http::Options& options,
                       const std::function<bool(CURL*, curl_slist*&, QString&)>& prepare) {
    Http::Response response;
    CheckedUrl checked = CheckUrl(url);
    if (!checked.url) {
        response.error = checked.error;
        return response;
    }
    GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(Lib().easy_init());
    if (!curl) {
        response.error = QStringLiteral("cannot create an HTTP handle");
        return response;
    }
    CURL* h = curl.get();
    // The transfer record, the error buffer and the header list must all outlive easy_perform,
    // because curl is given pointers to them.
    Transfer transfer{&options, &response};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* rawHeaders = nullptr;

    Lib().easy_setopt(h, CURLOPT_CURLU, checked.url.get());
    // Allows only the scheme that CheckUrl accepted, so a request that passed as plain HTTP cannot
    // move to any other protocol.
    Lib().easy_setopt(h, CURLOPT_PROTOCOLS_STR, checked.plainHttp ? "http" : "https");
    // A redirect could lead to a host or scheme that CheckUrl never saw.
    Lib().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Verifies both the peer's certificate and its host name (2 selects the name check), and
    // refuses TLS versions below 1.2.
    Lib().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    Lib().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    Lib().easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (checked.loopback) Lib().easy_setopt(h, CURLOPT_NOPROXY, "*"); // never hand a local address to a proxy
    // Stops curl from using signals for its timeouts, which matters when requests run off the main
    // thread.
    Lib().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    Lib().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    Lib().easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    // Set only as a pair, when both values are positive.
    if (options.lowSpeedBytesPerSecond > 0 && options.lowSpeedSeconds > 0) {
        Lib().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedBytesPerSecond));
        Lib().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedSeconds));
    }
    // A declared length over the limit is refused before the first byte of the body is taken.
    Lib().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    Lib().easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    Lib().easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteCallback);
    Lib().easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    Lib().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    Lib().easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // The progress callback is active only when Options::progress is set.
    Lib().easy_setopt(h, CURLOPT_NOPROGRESS, options.progress ? 0L : 1L);
    const QByteArray agent = options.userAgent.toUtf8();
    if (!agent.isEmpty()) Lib().easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    // The lines from Options go in first; prepare appends its own lines after them.
    for (const QByteArray& line : options.headers)
        rawHeaders = Lib().slist_append(rawHeaders, line.constData());

    QString prepareError;
    const bool prepared = prepare(h, rawHeaders, prepareError);
    // Ownership is taken only after prepare, because appending can change the head of the list.
    std::unique_ptr<curl_slist, SlistDeleter> headers(rawHeaders);
    if (!prepared) {
        response.error = prepareError;
        return response;
    }
    // An empty list is not set, so curl keeps its default headers.
    if (headers) Lib().easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode rc = Lib().easy_perform(h);
    // Read even after a failed transfer, so a status that arrived is kept; the status stays 0 when
    // none arrived.
    Lib().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    curl_off_t length = -1;
    if (Lib().easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        response.contentLength = length;

    if (rc != CURLE_OK) {
        response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        // When onData refuses data, the transfer ends as a write error rather than an abort, so
        // that case is counted as cancelled here.
        response.cancelled = rc == CURLE_ABORTED_BY_CALLBACK || transfer.dataRefused;
        // Both limits give the same message: the one counted by WriteCallback and the length the
        // server declared.
        if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            response.error = QStringLiteral("response too large");
        else if (errorBuffer[0])
            response.error = QString::fromUtf8(errorBuffer);
        else
            response.error = QString::fromUtf8(Lib().easy_strerror(rc));
        return response;
    }
    // A completed transfer with a status outside 2xx still keeps its body, but ok stays false.
    if (response.status < 200 || response.status > 299) {
        response.error = QStringLiteral("HTTP status %1").arg(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

} // namespace

namespace Http {

Response Get(const QString& url, const Options& options) {
    return Perform(url, options, [](CURL* h, curl_slist*&, QString&) {
        Lib().easy_setopt(h, CURLOPT_HTTPGET, 1L);
        return true;
    });
}

Response Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
              const Options& options) {
    return Perform(url, options, [&](CURL* h, curl_slist*& headers, QString&) {
        Lib().easy_setopt(h, CURLOPT_POST, 1L);
        // POSTFIELDS stores only the pointer. The caller's body lives for the whole call, which
        // covers the transfer.
        Lib().easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
        Lib().easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        headers = Lib().slist_append(headers, QByteArray("Content-Type: " + contentType).constData());
        // The empty "Expect:" line stops curl from sending Expect: 100-continue and waiting for
        // the server before it sends the body.
        headers = Lib().slist_append(headers, "Expect:");
        return true;
    });
}

Response PostMultipart(const QString& url, const Fields& fields, const FilePart& file,
                       const Options& options) {
    // Declared outside the lambda, so the mime handle and the bytes of each part stay alive
    // through easy_perform, after prepare has returned.
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    // Text of the parts must outlive the transfer.
    QList<QByteArray> keep;
    return Perform(url, options, [&](CURL* h, curl_slist*& headers, QString& error) {
        mime.reset(Lib().mime_init(h));
        for (const auto& field : fields) {
            curl_mimepart* part = Lib().mime_addpart(mime.get());
            // The name and then the value are appended, so the name is the second-last entry. With
            // fields a=1 and b=2, the second field's name is keep[2] and its value is keep[3].
            keep << field.first.toUtf8() << field.second.toUtf8();
            Lib().mime_name(part, keep[keep.size() - 2].constData());
            Lib().mime_data(part, keep.last().constData(), static_cast<size_t>(keep.last().size()));
        }
        // An empty path sends only the fields.
        if (!file.filePath.isEmpty()) {
            // Checked before curl is involved, so a missing path or one that is not a regular file
            // fails with a readable message.
            if (!QFileInfo(file.filePath).isFile()) {
                error = QStringLiteral("cannot read %1").arg(file.filePath);
                return false;
            }
            curl_mimepart* part = Lib().mime_addpart(mime.get());
            // Four entries are added for the file (field name, encoded path, base name, content
            // type) and read back from n-4 to n-1.
            keep << file.fieldName.toUtf8() << QFile::encodeName(file.filePath)
                 << QFileInfo(file.filePath).fileName().toUtf8()
                 << (file.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                : file.contentType.toUtf8());
            const qsizetype n = keep.size();
            Lib().mime_name(part, keep[n - 4].constData());
            if (Lib().mime_filedata(part, keep[n - 3].constData()) != CURLE_OK) {
                error = QStringLiteral("cannot read %1").arg(file.filePath);
                return false;
            }
            Lib().mime_filename(part, keep[n - 2].constData());
            Lib().mime_type(part, keep[n - 1].constData());
        }
        Lib().easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
        headers = Lib().slist_append(headers, "Expect:");
        return true;
    });
}

bool IsAllowedUrl(const QString& url) {
    // Runs the same checks a request would, without making the request. It also returns false when
    // libcurl cannot be loaded.
    return CheckUrl(url).url != nullptr;
}

QByteArray PercentEncode(const QString& s) {
    return s.toUtf8().toPercentEncoding();
}

QByteArray EncodeForm(const Fields& fields) {
    QByteArray out;
    for (const auto& field : fields) {
        if (!out.isEmpty()) out += '&';
        out += PercentEncode(field.first);
        out += '=';
        out += PercentEncode(field.second);
    }
    return out;
}

QString AddQueryValue(const QString& url, const QString& name, const QString& value) {
    // The fragment is cut off and put back after the new pair, because a pair added after "#"
    // would belong to the fragment. Example: "a?x=1#top" with n and v gives "a?x=1&n=v#top".
    const qsizetype hash = url.indexOf(QChar('#'));
    QString base = hash < 0 ? url : url.left(hash);
    const QString fragment = hash < 0 ? QString() : url.mid(hash);
    // "?" is added when there is no query yet, and "&" only when the query does not already end in
    // a separator.
    if (!base.contains(QChar('?')))
        base += QChar('?');
    else if (!base.endsWith(QChar('?')) && !base.endsWith(QChar('&')))
        base += QChar('&');
    base += QString::fromLatin1(PercentEncode(name)) + QChar('=') + QString::fromLatin1(PercentEncode(value));
    return base + fragment;
}

void SetLoopbackHttpAllowed(bool allowed) {
    g_loopbackHttp = allowed;
}

bool LoopbackHttpAllowed() {
    return g_loopbackHttp;
}

} // namespace Http
