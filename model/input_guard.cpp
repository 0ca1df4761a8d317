/*
 * Compares the output path with each input in turn, first as the same file and then, if the output
 * is a folder, as one that holds the input. The first match supplies the message.
 */
#include "model/input_guard.h"

#include <algorithm>
#include <system_error>

#include "model/message_text.h"

namespace fs = std::filesystem;

namespace {

// The path with every link of its existing part resolved.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    // If links cannot be resolved, the path is only normalized as text.
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;  // hard links too
    // When equivalent cannot match the two, for instance because the output does not exist yet,
    // the resolved paths decide.
    return resolved(a) == resolved(b);
}

bool inside(const fs::path& file, const fs::path& folder) {
    const fs::path f = resolved(file), d = resolved(folder);
    // Whole path components are compared, so /a/bc/f is not inside /a/b.
    const auto [fi, di] = std::mismatch(f.begin(), f.end(), d.begin(), d.end());
    return di == d.end() && fi != f.end();
}

}  // namespace

Message inputOverwriteReason(const fs::path& output, const std::vector<fs::path>& inputs) {
    for (const fs::path& input : inputs) {
        if (input.empty()) continue;
        if (sameFile(output, input))
            return message(RV_TEXT("InputGuard", "это входной файл %1, он не перезаписывается"), quotedPath(input));
        std::error_code ec;
        if (fs::is_directory(output, ec) && inside(input, output))
            return message(RV_TEXT("InputGuard", "в нём находится входной файл %1"), quotedPath(input));
    }
    return {};
}
