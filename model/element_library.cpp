#include "model/element_library.h"

#include <algorithm>
#include <utility>

#include "model/atomic_file.h"
#include "model/file_read.h"
#include "model/message_text.h"
#include "model/cp1251.h"
#include "model/file_backup.h"
#include "model/project_tables.h"

LibraryElement builtInPulseGenerator() {
    LibraryElement e;
    e.name.assign(cp1251("Генератор Импульсов"));
    e.displayName.assign(cp1251("ГИ"));
    e.inputCount = 0;
    e.outputCount = 1;
    e.width = 50;
    e.height = 35;
    e.leftField = 0;
    e.rightField = 1;
    e.outputNames[0].assign("OUT");
    return e;
}

LibraryElement builtInSetSignalGenerator() {
    LibraryElement e = builtInPulseGenerator();
    e.name.assign(cp1251("Генератор Сигнала Установки"));
    e.displayName.assign(cp1251("ГОИ"));
    return e;
}

namespace {

// A long list would fill the status bar; the first ones are enough to find the file's trouble.
constexpr std::size_t kNamedEntriesShown = 8;

std::string libraryFile(const std::filesystem::path& file) { return "Файл библиотеки элементов " + quotedPath(file); }

std::vector<int> entriesWithOversizedCounts(const ProjectState& state) {
    std::vector<int> entries;
    for (int i = kFirstFileEntry; i < std::ssize(libraryEntries(state)); ++i) {
        const LibraryElement& e = state.library[i];
        if (e.inputCount > kMaxPins || e.outputCount > kMaxPins) entries.push_back(i);
    }
    return entries;
}

std::string oversizedCountsText(const ProjectState& state, const std::vector<int>& entries) {
    if (entries.empty()) return {};
    std::string list;
    for (std::size_t k = 0; k < entries.size() && k < kNamedEntriesShown; ++k) {
        const LibraryElement& e = state.library[static_cast<std::size_t>(entries[k])];
        std::string counts;
        if (e.inputCount > kMaxPins) counts = "входов " + std::to_string(e.inputCount);
        if (e.outputCount > kMaxPins) counts += (counts.empty() ? "" : ", ") + std::string("выходов ") + std::to_string(e.outputCount);
        list += (k == 0 ? "" : ", ") + quotedName(e.name.str()) + " (" + counts + ")";
    }
    if (entries.size() > kNamedEntriesShown) list += " и ещё " + std::to_string(entries.size() - kNamedEntriesShown);
    return "Больше " + std::to_string(kMaxPins) + " входов или выходов " +
           (entries.size() == 1 ? "у элемента " : "у элементов ") + list + ": действуют первые " +
           std::to_string(kMaxPins) + ".";
}

void appendSentence(std::string& message, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!message.empty()) message += ' ';
    message += sentence;
}

void resetToBuiltIns(ProjectState& state) {
    state.library.fill(LibraryElement{});
    state.library[kPulseGeneratorIndex] = builtInPulseGenerator();
    state.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    state.libraryCount = 2;
    state.libraryFileOverCapacity = false;
}

}  // namespace

LibraryLoadStatus loadLibrary(ProjectState& state, const std::filesystem::path& file) {
    // Never more than the table takes: the size alone tells what lies beyond.
    const Result<FileContents> read = readFilePrefix(file, kLibraryFileReadLimit);
    if (!read) {
        resetToBuiltIns(state);
        LibraryLoadStatus status;
        const bool missing = read.cause() == std::errc::no_such_file_or_directory;
        status.kind = missing ? LibraryLoadStatus::Kind::Missing : LibraryLoadStatus::Kind::Unreadable;
        status.fileProblem = missing ? libraryFile(file) + " не найден." : read.message();
        status.message = status.fileProblem + " Доступны только встроенные генераторы.";
        return status;
    }
    return decodeLibrary(state, read->bytes, file, read->size);
}

LibraryLoadStatus decodeLibrary(ProjectState& state, std::span<const std::uint8_t> bytes,
                                const std::filesystem::path& file, std::optional<std::uint64_t> fileSize) {
    resetToBuiltIns(state);
    LibraryLoadStatus status;
    const std::uint64_t size = fileSize.value_or(bytes.size());
    const std::uint64_t records = size / kLibraryElementSize;
    status.recordsInFile = static_cast<int>(std::min<std::uint64_t>(records, 1u << 30));
    status.tailBytes = static_cast<int>(size % kLibraryElementSize);
    status.incompleteTail = status.tailBytes != 0;
    const int taken = static_cast<int>(std::min<std::size_t>(bytes.size() / kLibraryElementSize, kFileEntryCapacity));
    ByteReader in(bytes);
    for (int i = 0; i < taken; ++i) state.library[2 + i] = readLibraryElement(in);
    state.libraryCount = static_cast<std::int16_t>(2 + taken);
    status.oversizedCountEntries = entriesWithOversizedCounts(state);

    if (records > static_cast<std::uint64_t>(kFileEntryCapacity)) {
        status.overCapacity = true;
        state.libraryFileOverCapacity = true;
        status.message = libraryFile(file) + " содержит " + std::to_string(records) +
                         " записей, а библиотека вмещает " + std::to_string(kFileEntryCapacity) +
                         ": загружены первые " + std::to_string(kFileEntryCapacity) +
                         ". Файл не будет перезаписываться, чтобы не потерять остальные записи.";
    } else if (status.incompleteTail) {
        // The file is rewritten from the table, so the tail would go without a word.
        status.message = libraryFile(file) + ": последние " + std::to_string(status.tailBytes) +
                         " байт — не целая запись; они не загружены и пропадут при следующей записи библиотеки.";
    }
    appendSentence(status.message, oversizedCountsText(state, status.oversizedCountEntries));
    return status;
}

LibraryLoadStatus libraryStatusAfterWrite(const ProjectState& state) {
    LibraryLoadStatus status;
    status.recordsInFile = std::max(0, state.libraryCount - 2);
    status.oversizedCountEntries = entriesWithOversizedCounts(state);
    status.message = oversizedCountsText(state, status.oversizedCountEntries);
    return status;
}

Status writeLibraryFile(const ProjectState& state, const std::filesystem::path& file) {
    if (state.libraryFileOverCapacity)
        return Failure{libraryFile(file) + " содержит больше " + std::to_string(kFileEntryCapacity) +
                       " записей; при перезаписи лишние записи были бы потеряны, поэтому файл не изменён."};
    // A file that may not be replaced keeps its backup as it was, too.
    if (Status refusal = replacementRefusal(file); !refusal) return refusal;
    // The previous file stays as elements.lib.bak: an overwritten or deleted entry can come back.
    if (Status backup = keepBackupOf(file, kLibraryFileReadLimit + kLibraryElementSize); !backup)
        return Failure{backup.message() + " Файл библиотеки не изменён."};
    return writeFileAtomically(file, encodeLibrary(state));
}

std::vector<std::uint8_t> encodeLibrary(const ProjectState& state) {
    ByteWriter out;
    for (const LibraryElement& e : fileEntries(state)) writeLibraryElement(out, e);
    return out.take();
}

int findLibraryEntry(const ProjectState& state, std::string_view nameCp1251) {
    const std::span<const LibraryElement> entries = libraryEntries(state);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.textEquals(nameCp1251)) return static_cast<int>(i);
    return -1;
}
