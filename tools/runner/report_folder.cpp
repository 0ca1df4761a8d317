#include "tools/runner/report_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <system_error>

#include "model/atomic_file.h"
#include "model/message_text.h"
#include "model/system_error_text.h"

namespace fs = std::filesystem;

const char* const kReportIndexName = "index.html";
const char* const kReportMarker = "<meta name=\"generator\" content=\"rovelan-run class report\">";

std::string studentPageName(std::size_t number) { return "student-" + std::to_string(number) + ".html"; }

namespace {

constexpr std::size_t kMarkerSearchBytes = 4096;  // the marker sits in the head

Failure failure(const fs::path& dir, Message reason) {
    return Failure{message(RV_TEXT("rovelan-run", "Не удалось записать отчёт в каталог %1: %2"), quotedPath(dir), std::move(reason))};
}

bool isReportFileName(const std::string& name) {
    if (name == kReportIndexName) return true;
    const std::string prefix = "student-", suffix = ".html";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool holdsMarker(const fs::path& index) {
    std::ifstream in(index, std::ios::binary);
    std::string head(kMarkerSearchBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.find(kReportMarker) != std::string::npos;
}

// A folder the report may take the place of: an empty one, or an older report and nothing else.
bool mayReplace(const fs::path& dir) {
    std::error_code ec;
    bool empty = true;
    bool hasIndex = false;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        empty = false;
        const std::string name = utf8Path(it->path().filename());
        if (it->is_symlink(ec) || !it->is_regular_file(ec) || !isReportFileName(name)) return false;
        hasIndex = hasIndex || name == kReportIndexName;
    }
    if (ec) return false;
    return empty || (hasIndex && holdsMarker(dir / kReportIndexName));
}

// A new, empty folder beside the target, of a name no other writer picks.
fs::path createFolderBeside(const fs::path& target, Message& error) {
    std::random_device rd;
    std::error_code ec;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const unsigned long long tag = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
        fs::path name = ".";
        name += target.filename();
        name += ".tmp-" + std::to_string(tag);
        fs::path folder = target.parent_path() / name;
        if (fs::create_directory(folder, ec)) return folder;
        if (ec) break;
    }
    error = ec ? systemErrorText(ec) : Message(RV_TEXT("rovelan-run", "не удалось подобрать имя временного каталога"));
    return {};
}

// Puts the finished folder in the target's place; an older report ends up at `built`'s path.
// Empty on success, else the reason.
Message placeFolder(const fs::path& built, const fs::path& target, bool replacing) {
    std::error_code ec;
    if (!replacing) {
        fs::rename(built, target, ec);
        return ec ? systemErrorText(ec) : Message();
    }
    if (swapEntries(built, target)) return {};
    if (errno != ENOSYS && errno != EINVAL && errno != ENOTSUP) return systemErrorText(errno);
    // No swap on this file system: the old report steps aside first and comes back on failure.
    fs::path aside = built;
    aside += ".old";
    fs::rename(target, aside, ec);
    if (ec) return systemErrorText(ec);
    fs::rename(built, target, ec);
    if (ec) {
        Message reason = systemErrorText(ec);
        fs::rename(aside, target, ec);
        return reason;
    }
    fs::rename(aside, built, ec);
    return {};
}

Status placeReportFolder(const fs::path& dir, const std::vector<ReportFile>& files) {
    std::error_code ec;
    fs::path target = fs::absolute(dir, ec).lexically_normal();
    if (!target.has_filename()) target = target.parent_path();

    const fs::file_status there = fs::status(target, ec);
    const bool replacing = fs::exists(there);
    if (replacing && !fs::is_directory(there)) return failure(dir, RV_TEXT("rovelan-run", "на этом месте находится файл."));
    if (replacing && !mayReplace(target))
        return failure(dir, RV_TEXT("rovelan-run", "он не пуст и не содержит прежнего отчёта. Отчёт пишется в новый или "
                                                   "пустой каталог либо на место прежнего отчёта."));
    if (!fs::is_directory(target.parent_path(), ec))
        return failure(dir, message(RV_TEXT("rovelan-run", "нет каталога %1."), quotedPath(target.parent_path())));

    Message reason;
    const fs::path built = createFolderBeside(target, reason);
    if (built.empty()) return failure(dir, Message::joined("%1.", {std::move(reason)}));
    Status result;
    for (const ReportFile& file : files) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.text.data());
        const Status written = writeFileAtomically(built / file.name, std::span<const std::uint8_t>(bytes, file.text.size()));
        if (!written) {
            result = written;
            break;
        }
    }
    if (result) {
        if (Message placed = placeFolder(built, target, replacing); !placed.empty())
            result = failure(dir, Message::joined("%1.", {std::move(placed)}));
    }
    fs::remove_all(built, ec);  // the unfinished report, or the older one it replaced
    return result;
}

}  // namespace

Status writeReportFolder(const fs::path& dir, const std::vector<ReportFile>& files) { return placeReportFolder(dir, files); }
