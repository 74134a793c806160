#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zemplor {

// What is remembered of the copy of a game's results last downloaded, in a small file beside its
// store, so that asking again costs one small conditional request: the address, the server's
// validators (ETag, Last-Modified), and a fingerprint of the store as it was right after. When
// the store is no longer that (an entry saved, an import, a file edited or lost), the validators
// no longer hold and are forgotten: the next download is a whole one and is compared afresh.

inline constexpr std::string_view SourceValidatorFileName = "last-download.txt";

struct SourceValidator {
    std::string url;
    std::string etag;
    std::string last_modified;
    std::string store; // fingerprint of the store's bytes

    [[nodiscard]] bool empty() const { return etag.empty() && last_modified.empty(); }
};

// The fingerprint of a store's bytes; "none" for a store not there.
[[nodiscard]] std::string StoreFingerprint(bool exists, std::string_view bytes);

[[nodiscard]] std::filesystem::path SourceValidatorPath(const std::filesystem::path& store_dir);

// The validator kept in store_dir when it is for `url` and the store is still `fingerprint`;
// otherwise an empty one.
[[nodiscard]] SourceValidator ReadSourceValidator(const std::filesystem::path& store_dir, std::string_view url,
                                                  std::string_view fingerprint);
// Replaces the file atomically; removes it when `v` is empty. False when it could not be written
// (nothing is lost: the next download is a whole one).
bool WriteSourceValidator(const std::filesystem::path& store_dir, const SourceValidator& v);
void ForgetSourceValidator(const std::filesystem::path& store_dir);

} // namespace zemplor
