#pragma once

#include <string>
#include <string_view>

namespace zemplor {

// Where results may be downloaded from: an https:// address, whose certificate is checked, or a
// plain http:// one only on this machine's loopback interface (a test's own server), where no
// one else can read or change what is sent.

// The host of an http(s) address, lower case, without user, port or brackets; empty when the
// address has none.
[[nodiscard]] std::string HostOf(std::string_view url);
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

// Empty when `url` may be downloaded from; else why not, as a sentence part.
[[nodiscard]] std::string RefusedAddress(std::string_view url);
// The same for a redirect from `from` to `to`: `to` must be allowed, and an https:// address
// never leads to a plain http:// one.
[[nodiscard]] std::string RefusedRedirect(std::string_view from, std::string_view to);

} // namespace zemplor
