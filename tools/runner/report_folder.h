#pragma once
// The class report's folder, written as a whole: every page goes into a new folder beside the
// target, and only when all of them are written does that folder take the target's place. An
// older report there is replaced in the same step (on Linux the two folders are swapped in one
// rename); a folder that holds anything but an older report is never touched, and nothing the
// report did not write is ever deleted: what arrives in the older report while the new one is
// written is found again once the two have changed places, and they change back.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/message.h"
#include "model/result.h"

struct ReportFile {
    std::string name;  // a plain file name inside the folder
    std::string text;
};

// The report's own names: the index, and one page per student numbered from 1 in the order given.
extern const char* const kReportIndexName;  // "index.html"
std::string studentPageName(std::size_t number);
// Written in the head of every index page: how an older report is told from any other folder.
extern const char* const kReportMarker;

// "Не удалось записать отчёт в каталог «DIR»: REASON", every message about a report not written.
Message reportFolderFailure(const std::filesystem::path& dir, Message reason);

// Why the report cannot go to `dir` as it is now (a file, a link, the working folder, a folder
// with other files), the whole message; Ok when it can. Asked again when the report is written.
Status reportFolderRefusal(const std::filesystem::path& dir);

// After a failure the target is as it was and nothing is left beside it. Folders of earlier
// reports that were killed before they finished are removed (those of the same target older
// than kStaleTemporaryAge). `beforePlacing`, when given, runs once every page is written and
// the target has been checked, just before the new folder takes its place.
Status writeReportFolder(const std::filesystem::path& dir, const std::vector<ReportFile>& files,
                         const std::function<void()>& beforePlacing = {});
