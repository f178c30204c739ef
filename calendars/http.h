// HTTP for the calendar fetches, on libcurl: blocking calls made from a worker
// thread, with a time limit for connecting and for the whole exchange, a size
// limit, redirects followed by hand so that a password goes only to the host it
// was given for, and certificate checks that cannot be switched off.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace q::cal {

struct HttpLimits {
    long connectSeconds = 10;
    long totalSeconds = 60;
    size_t maxBytes = size_t(20) << 20;
    int maxRedirects = 5;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    std::string user, password;        // sent only to the origin of `url`
};

struct HttpResponse {
    long status = 0;                           // 0 when no answer came
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string url;                           // after redirects
    std::string error;                         // in words, when no status came back
    size_t bytes = 0;                          // body bytes received
};

HttpResponse Perform(const HttpRequest& request, const HttpLimits& limits);

// Parts of an address; false when it is not an http:// or https:// address.
struct UrlParts {
    std::string scheme, host, path;
    int port = 0;
    std::string origin() const;  // "scheme://host:port"
};
bool SplitUrl(const std::string& url, UrlParts& parts);
// `reference` (absolute, or a path) resolved against `base`.
std::string ResolveUrl(const std::string& base, const std::string& reference);
bool IsLoopbackHost(const std::string& host);
// The address with any "user:password@" taken out.
std::string StripUserInfo(const std::string& url, std::string* user = nullptr, std::string* password = nullptr);

}  // namespace q::cal
