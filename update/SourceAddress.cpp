/*
 * Decides from the text of an address alone whether a download may use it, and gives the reason as
 * words when it may not. RefusedAddress looks at the scheme, then takes the host out with HostOf
 * and, for plain http, passes it to IsLoopbackHost. RefusedRedirect adds a rule about the step
 * between two addresses and then puts the target through RefusedAddress. No state is kept and no
 * name is looked up.
 */
#include "update/SourceAddress.h"

#include <algorithm>
#include <cctype>

namespace zemplor {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasScheme(std::string_view url, std::string_view scheme)
{
    return url.size() > scheme.size() + 3 && Lower(url.substr(0, scheme.size())) == scheme
        && url.substr(scheme.size(), 3) == "://";
}

bool AllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

} // namespace

std::string HostOf(std::string_view url)
{
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos)
        return {};
    std::string_view authority = url.substr(scheme_end + 3);
    // The path goes first, so that an '@' in a path or query is not taken for the end of a user
    // part.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // A user part ("name@") is not the host, whatever it looks like.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8080" gives "::1".
    if (authority.starts_with("[")) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string() : Lower(authority.substr(1, close - 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "::1")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    int parts = 0;
    std::size_t start = 0;
    std::string_view first;
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // At most three digits reach std::stoi, so it cannot overflow; an empty part, as in
        // "127..1", is refused here too.
        if (!AllDigits(part) || part.size() > 3 || std::stoi(std::string(part)) > 255)
            return false;
        if (parts++ == 0)
            first = part;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts == 4 && first == "127";
}

std::string RefusedAddress(std::string_view url)
{
    if (HasScheme(url, "https"))
        return HostOf(url).empty() ? "the address names no host" : "";
    if (HasScheme(url, "http")) {
        if (IsLoopbackHost(HostOf(url)))
            return {};
        return "plain http:// is refused (only https://, with the server's certificate checked, reaches other hosts)";
    }
    return "only https:// addresses are downloaded from";
}

std::string RefusedRedirect(std::string_view from, std::string_view to)
{
    // Must come before RefusedAddress, which would accept a step from https to http on loopback.
    if (HasScheme(from, "https") && !HasScheme(to, "https"))
        return "the server sent the download on from https:// to an address that is not https://";
    if (auto why = RefusedAddress(to); !why.empty())
        return "the server sent the download on to an address where " + why;
    return {};
}

} // namespace zemplor
