#include "tools/runner/report_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string_view>
#include <system_error>

#include "model/atomic_file.h"
#include "model/message_text.h"
#include "model/system_error_text.h"

namespace fs = std::filesystem;

const char* const kReportIndexName = "index.html";
const char* const kReportMarker = "<meta name=\"generator\" content=\"rovelan-run class report\">";

std::string studentPageName(std::size_t number) { return "student-" + std::to_string(number) + ".html"; }

Message reportFolderFailure(const fs::path& dir, Message reason) {
    return message(RV_TEXT("rovelan-run", "Не удалось записать отчёт в каталог %1: %2"), quotedPath(dir),
                   std::move(reason));
}

namespace {

constexpr std::size_t kMarkerSearchBytes = 4096;  // the marker sits in the head

Failure failure(const fs::path& dir, Message reason) { return Failure{reportFolderFailure(dir, std::move(reason))}; }

// Digits and nothing else: the number part of the names the report gives.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool isReportFileName(const std::string& name) {
    if (name == kReportIndexName) return true;
    const std::string prefix = "student-", suffix = ".html";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return allDigits(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

bool holdsMarker(const fs::path& index) {
    std::ifstream in(index, std::ios::binary);
    std::string head(kMarkerSearchBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file ends the read early, and gcount tells how many bytes arrived; the zero padding
    // is cut off. A file that did not open yields 0 bytes and so no marker.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.find(kReportMarker) != std::string::npos;
}

// A temporary file a page's atomic write leaves when the writer is killed: "index.html.tmp-N".
bool isPageTemporaryName(const std::string& name) {
    const std::size_t infix = name.rfind(".tmp-");
    if (infix == std::string::npos || infix + 5 == name.size() || !isReportFileName(name.substr(0, infix)))
        return false;
    return allDigits(std::string_view(name).substr(infix + 5));
}

// What a folder holds, as the report sees it.
struct Contents {
    bool readable = true;
    bool empty = true;
    bool olderReport = false;          // our index page, marked as ours
    std::vector<std::string> foreign;  // what the report did not write, by name, sorted
};

Contents contentsOf(const fs::path& dir) {
    Contents c;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        c.empty = false;
        const std::string name = utf8Path(it->path().filename());
        std::error_code statError;
        const bool plainFile = fs::is_regular_file(it->symlink_status(statError)) && !statError;
        if (!plainFile || !isReportFileName(name))
            c.foreign.push_back(name);
        else if (name == kReportIndexName)
            c.olderReport = holdsMarker(it->path());
    }
    c.readable = !ec;
    std::sort(c.foreign.begin(), c.foreign.end());
    return c;
}

// «a», «b», «c» и ещё 4: enough to find them, one line however many there are.
Message namedFiles(const std::vector<std::string>& names) {
    constexpr std::size_t kNamed = 5;
    std::vector<Message> shown;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) shown.push_back(Message::plain(quotedPath(names[i])));
    Message said = Message::list(std::move(shown), ", ");
    if (names.size() > kNamed) said = message(RV_TEXT("rovelan-run", "%1 и ещё %2"), said, names.size() - kNamed);
    return said;
}

Message foreignFilesRefusal(const std::vector<std::string>& names) {
    return message(RV_TEXT("rovelan-run",
                           "в нём, кроме прежнего отчёта, есть файлы, которых отчёт не писал: %1. Они не "
                           "удаляются; уберите их или выберите другой каталог."),
                   namedFiles(names));
}

// Removes what the report itself writes, then the folder if that left it empty; anything else
// stays, and so does the folder. True when the folder is gone.
bool removeOwnFolder(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8Path(it->path().filename());
        std::error_code statError;
        if (fs::is_regular_file(it->symlink_status(statError)) && (isReportFileName(name) || isPageTemporaryName(name)))
            fs::remove(it->path(), statError);
    }
    return fs::remove(dir, ec) && !ec;  // an rmdir: it refuses a folder that is not empty
}

// ".DIR.tmp-N": the name a report of `target` builds in.
bool isBuildFolderOf(const fs::path& target, const fs::path& candidate) {
    const std::string prefix = "." + utf8Path(target.filename()) + ".tmp-";
    const std::string name = utf8Path(candidate.filename());
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    return allDigits(std::string_view(name).substr(prefix.size()));
}

// The build folders of killed reports of the same target. A report still writing renews its
// folder's time with every page, so only a folder left alone for a while is taken.
void removeStaleBuildFolders(const fs::path& target) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (!isBuildFolderOf(target, it->path()) || !fs::is_directory(it->symlink_status(statError))) continue;
        const auto written = fs::last_write_time(it->path(), statError);
        if (statError || now - written < kStaleTemporaryAge) continue;
        removeOwnFolder(it->path());
    }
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
// Called again, it puts them back. Empty on success, else the reason.
Message placeFolder(const fs::path& built, const fs::path& target, bool replacing) {
    std::error_code ec;
    if (!replacing) {
        fs::rename(built, target, ec);
        return ec ? systemErrorText(ec) : Message();
    }
    if (swapEntries(built, target)) return {};
    // These codes mean that the swap is not supported here, so the slower way below is tried; any
    // other code is a real failure and is reported.
    if (errno != ENOSYS && errno != EINVAL && errno != ENOTSUP) return systemErrorText(errno);
    // No swap on this file system: the old report steps aside first and comes back on failure.
    fs::path aside = built;
    aside += ".old";
    fs::rename(target, aside, ec);
    if (ec) return systemErrorText(ec);
    fs::rename(built, target, ec);
    if (ec) {
        // The reason is taken before the rename back, which overwrites `ec`.
        Message reason = systemErrorText(ec);
        fs::rename(aside, target, ec);
        return reason;
    }
    // The old report moves to the path the caller deletes, as it would after a swap.
    fs::rename(aside, built, ec);
    return {};
}

// Why the report may not go to `target`, or empty.
Message targetRefusal(const fs::path& target) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(target, ec);
    if (fs::is_symlink(link)) {
        const fs::path to = fs::read_symlink(target, ec);
        return message(RV_TEXT("rovelan-run",
                               "это символическая ссылка на %1; отчёт пишется только в настоящий каталог, "
                               "укажите его самого."),
                       quotedPath(to));
    }
    // Swapping the working folder away would leave the shell that started us in the older report.
    const fs::path here = fs::weakly_canonical(fs::current_path(ec), ec);
    const fs::path there = fs::weakly_canonical(target, ec);
    if (!ec && !here.empty()) {
        const auto [t, h] = std::mismatch(there.begin(), there.end(), here.begin(), here.end());
        if (t == there.end())
            return RV_TEXT("rovelan-run",
                           "это текущий каталог или каталог, в котором он находится; отчёт пишется в "
                           "отдельный каталог.");
    }
    const fs::file_status st = fs::status(target, ec);
    if (!fs::exists(st)) {
        if (!fs::is_directory(target.parent_path(), ec))
            return message(RV_TEXT("rovelan-run", "нет каталога %1."), quotedPath(target.parent_path()));
        return {};
    }
    if (!fs::is_directory(st)) return RV_TEXT("rovelan-run", "на этом месте находится файл.");
    const Contents held = contentsOf(target);
    if (held.empty && held.readable) return {};
    if (held.readable && held.olderReport && !held.foreign.empty()) return foreignFilesRefusal(held.foreign);
    if (held.readable && held.olderReport) return {};
    return RV_TEXT("rovelan-run",
                   "он не пуст и не содержит прежнего отчёта. Отчёт пишется в новый или пустой каталог "
                   "либо на место прежнего отчёта.");
}

fs::path targetOf(const fs::path& dir) {
    std::error_code ec;
    fs::path target = fs::absolute(dir, ec).lexically_normal();
    if (!target.has_filename()) target = target.parent_path();
    return target;
}

}  // namespace

Status reportFolderRefusal(const fs::path& dir) {
    if (Message refusal = targetRefusal(targetOf(dir)); !refusal.empty()) return failure(dir, std::move(refusal));
    return {};
}

Status writeReportFolder(const fs::path& dir, const std::vector<ReportFile>& files,
                         const std::function<void()>& beforePlacing) {
    std::error_code ec;
    const fs::path target = targetOf(dir);
    if (Message refusal = targetRefusal(target); !refusal.empty()) return failure(dir, std::move(refusal));
    const bool replacing = fs::exists(fs::status(target, ec));
    removeStaleBuildFolders(target);

    Message reason;
    const fs::path built = createFolderBeside(target, reason);
    if (built.empty()) return failure(dir, Message::joined("%1.", {std::move(reason)}));
    for (const ReportFile& file : files) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.text.data());
        // Named by the report's folder: the hidden one it is built in means nothing to the user.
        Message unwritten =
            atomicWriteReason(built / file.name, std::span<const std::uint8_t>(bytes, file.text.size()));
        if (!unwritten.empty()) {
            fs::remove_all(built, ec);  // only our pages: nobody else knows the folder's name
            return failure(dir, message(RV_TEXT("rovelan-run", "страница %1 не записана: %2."), quotedPath(file.name),
                                        std::move(unwritten)));
        }
    }
    if (beforePlacing) beforePlacing();
    if (Message placed = placeFolder(built, target, replacing); !placed.empty()) {
        fs::remove_all(built, ec);
        return failure(dir, Message::joined("%1.", {std::move(placed)}));
    }
    if (!replacing) return {};

    // `built` now holds the older report. Whatever was saved into it since the check (or while
    // the folders changed places) is not ours to delete: the older report comes back with it.
    Contents old = contentsOf(built);
    if (old.foreign.empty()) {
        if (removeOwnFolder(built)) return {};
        old = contentsOf(built);             // something may have arrived while the pages went
        if (old.foreign.empty()) return {};  // only the folder stayed: the next report takes it
    }
    if (Message back = placeFolder(built, target, true); !back.empty()) {
        // Cannot happen short of the disk failing under us; both folders stay, nothing is lost.
        return failure(dir,
                       message(RV_TEXT("rovelan-run", "прежний отчёт с добавленными в него файлами остался в %1: %2."),
                               quotedPath(built), back));
    }
    removeOwnFolder(built);
    return failure(dir, foreignFilesRefusal(old.foreign));
}
