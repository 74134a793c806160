#pragma once

#include <filesystem>
#include <string>

namespace web {

// Hands a file of the page's file system to the browser as a download (the browser puts it in
// its downloads folder, under the file's name), then removes it from the page. False, with the
// reason in *error, when the file cannot be read.
bool OfferDownload(const std::filesystem::path& file, const std::string& mime_type, std::string* error = nullptr);

// Offers every file of a directory (names starting with '.' excepted: files being written) as a
// download, in name order. The number offered.
int OfferDownloads(const std::filesystem::path& dir, const std::string& mime_type);

} // namespace web
