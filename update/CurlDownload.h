#pragma once

#include "update/Download.h"

namespace zemplor {

// Downloads with libcurl: https:// with the server's certificate checked (http:// only to the
// loopback address), redirects followed one by one up to the request's limit and each checked
// as the first address is, never from https:// to http://; gzip and deflate accepted; a connect
// and a total timeout; the body held to max_bytes as decoded, so a small compressed body cannot
// grow without end. Blocks until done; `progress` is called at least once a second, also while
// nothing arrives, so a cancel is noticed. Safe to call from any one thread at a time per call.
[[nodiscard]] DownloadResult CurlDownload(const DownloadRequest& request, const DownloadProgress& progress = {});

// "zemplor/VERSION (...)", the User-Agent sent.
[[nodiscard]] const char* DownloadUserAgent();

} // namespace zemplor
