#include "calendars/http.h"

#include "config/translate.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "calendars/calendarlibs.h"

namespace q::cal {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    size_t limit;
    bool tooBig = false;
};

size_t Write(char* data, size_t size, size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    const size_t len = size * n;
    if (s->body->size() + len > s->limit) {
        s->tooBig = true;
        return 0;  // stops the transfer
    }
    s->body->append(data, len);
    return len;
}

size_t Header(char* data, size_t size, size_t n, void* user) {
    auto* headers = static_cast<std::map<std::string, std::string>*>(user);
    const size_t len = size * n;
    std::string line(data, len);
    if (line.rfind("HTTP/", 0) == 0) headers->clear();  // a new answer (after 100 Continue, say)
    const size_t colon = line.find(':');
    if (colon != std::string::npos && headers->size() < 200) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        (*headers)[name] = value.substr(0, 8192);
    }
    return len;
}

std::string MiB(size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::string UrlParts::origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool SplitUrl(const std::string& url, UrlParts& parts) {
    CURLU* h = curl_url();
    if (!h) return false;
    bool ok = curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto get = [&](CURLUPart part, std::string& out, unsigned flags = 0) {
        char* v = nullptr;
        if (curl_url_get(h, part, &v, flags) == CURLUE_OK && v) out = v;
        curl_free(v);
    };
    std::string port;
    if (ok) {
        get(CURLUPART_SCHEME, parts.scheme);
        get(CURLUPART_HOST, parts.host);
        get(CURLUPART_PATH, parts.path);
        get(CURLUPART_PORT, port, CURLU_DEFAULT_PORT);
        for (char& c : parts.scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : parts.host) c = char(std::tolower(static_cast<unsigned char>(c)));
        parts.port = std::atoi(port.c_str());
        ok = (parts.scheme == "http" || parts.scheme == "https") && !parts.host.empty();
    }
    curl_url_cleanup(h);
    return ok;
}

std::string ResolveUrl(const std::string& base, const std::string& reference) {
    CURLU* h = curl_url();
    if (!h) return reference;
    std::string out = reference;
    if (curl_url_set(h, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(h, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK) {
        char* v = nullptr;
        if (curl_url_get(h, CURLUPART_URL, &v, 0) == CURLUE_OK && v) out = v;
        curl_free(v);
    }
    curl_url_cleanup(h);
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string StripUserInfo(const std::string& url, std::string* user, std::string* password) {
    CURLU* h = curl_url();
    if (!h) return url;
    std::string out = url;
    if (curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* v = nullptr;
        if (user && curl_url_get(h, CURLUPART_USER, &v, CURLU_URLDECODE) == CURLUE_OK && v) *user = v;
        curl_free(v);
        v = nullptr;
        if (password && curl_url_get(h, CURLUPART_PASSWORD, &v, CURLU_URLDECODE) == CURLUE_OK && v) *password = v;
        curl_free(v);
        v = nullptr;
        curl_url_set(h, CURLUPART_USER, nullptr, 0);
        curl_url_set(h, CURLUPART_PASSWORD, nullptr, 0);
        if (curl_url_get(h, CURLUPART_URL, &v, 0) == CURLUE_OK && v) out = v;
        curl_free(v);
    }
    curl_url_cleanup(h);
    return out;
}

HttpResponse Perform(const HttpRequest& request, const HttpLimits& limits) {
    HttpResponse r;
    r.error = NetworkLibraryProblem();
    if (!r.error.empty()) return r;
    GlobalInit();
    UrlParts first;
    if (!SplitUrl(request.url, first)) {
        r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The address is not an http:// or https:// address"), {});
        return r;
    }
    std::string url = request.url;
    std::string method = request.method;
    std::string body = request.body;
    for (int hop = 0;; ++hop) {
        UrlParts here;
        if (!SplitUrl(url, here)) {
            r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server redirects to an address that is not http:// or https://"), {});
            return r;
        }
        // The password stays with the host (and scheme and port) it was given for.
        // (A move from http:// to https:// on the same host keeps it: that only protects it better.)
        const bool upgrade = first.scheme == "http" && here.scheme == "https" && here.host == first.host;
        const bool credentials = !request.user.empty() && (here.origin() == first.origin() || upgrade);
        CURL* c = curl_easy_init();
        if (!c) {
            r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "Cannot start a network transfer"), {});
            return r;
        }
        char errors[CURL_ERROR_SIZE] = {};
        r.body.clear();
        r.headers.clear();
        Sink sink {&r.body, limits.maxBytes};
        curl_slist* headers = nullptr;
        for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(c, CURLOPT_USERAGENT, "Quellary/3.0");
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Header);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        if (method != "GET") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!body.empty()) {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        }
        if (credentials) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
            curl_easy_setopt(c, CURLOPT_USERNAME, request.user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
        }
        const CURLcode code = curl_easy_perform(c);
        long status = 0;
        double connectTime = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME, &connectTime);
        char* location = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        const std::string next = location ? location : "";
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
        r.url = url;
        r.bytes = r.body.size();
        if (code != CURLE_OK) {
            r.status = 0;
            const std::string host = here.host;
            switch (code) {
            case CURLE_COULDNT_RESOLVE_HOST: r.error = host + " cannot be found"; break;
            case CURLE_COULDNT_CONNECT: r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "No answer from %1"), {host}); break;
            case CURLE_OPERATION_TIMEDOUT:
                r.error = connectTime > 0 || status != 0 ? q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "%1 took too long to answer"), {host})
                                                         : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "No answer from %1"), {host});
                break;
            case CURLE_WRITE_ERROR:
            case CURLE_FILESIZE_EXCEEDED:
                r.error = sink.tooBig || code == CURLE_FILESIZE_EXCEEDED
                              ? q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The answer from %1 is larger than %2"), {host, MiB(limits.maxBytes)})
                              : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "Cannot read the answer from %1"), {host});
                break;
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CIPHER:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_ISSUER_ERROR:
                r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The connection to %1 is not secure: %2"), {host, std::string(errors[0] ? errors : curl_easy_strerror(code))});
                break;
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR:
            case CURLE_SEND_ERROR: r.error = host + " closed the connection without an answer"; break;
            default: r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "Cannot fetch from %1: %2"), {host, std::string(errors[0] ? errors : curl_easy_strerror(code))}); break;
            }
            return r;
        }
        r.status = status;
        if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && !next.empty()) {
            if (hop >= limits.maxRedirects) {
                r.status = 0;
                r.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The address redirects too often (%1)"), {here.host});
                return r;
            }
            // libcurl writes the credentials it was given into the address it reports.
            url = StripUserInfo(next);
            if (status == 303) {
                method = "GET";
                body.clear();
            }
            continue;
        }
        return r;
    }
}

}  // namespace q::cal
