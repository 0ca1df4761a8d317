/*
 * Turns the element library's file bytes into the table and back, and words what the user is told
 * about either. loadLibrary reads a bounded prefix and hands it to decodeLibrary, which resets the
 * table to the two generators and fills it from index 2. An over-full file leaves a mark in the
 * project state that makes writeLibraryFile refuse until the table is reset. Writing goes through
 * refusal checks, a backup and then an atomic replacement with the bytes from encodeLibrary.
 */
#include "model/element_library.h"

#include <algorithm>
#include <utility>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/file_backup.h"
#include "model/file_read.h"
#include "model/message.h"
#include "model/message_text.h"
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
    // Starting from the pulse generator keeps size, pins and side fields the same for both, so a
    // change there carries over; only the two names differ.
    LibraryElement e = builtInPulseGenerator();
    e.name.assign(cp1251("Генератор Сигнала Установки"));
    e.displayName.assign(cp1251("ГОИ"));
    return e;
}

namespace {

// A long list would fill the status bar; the first ones are enough to find the file's trouble.
constexpr std::size_t kNamedEntriesShown = 8;

// Returns table indices, not record numbers: the first record of the file is reported as 2. The
// counts stay in the table as read; nothing is cut down here.
std::vector<int> entriesWithOversizedCounts(const ProjectState& state) {
    std::vector<int> entries;
    for (int i = kFirstFileEntry; i < std::ssize(libraryEntries(state)); ++i) {
        const LibraryElement& e = state.library[i];
        if (e.inputCount > kMaxPins || e.outputCount > kMaxPins) entries.push_back(i);
    }
    return entries;
}

// Builds one sentence for all the entries, or an empty message when there are none. The singular
// or plural wording follows the full number of entries, not the number named.
Message oversizedCountsText(const ProjectState& state, const std::vector<int>& entries) {
    if (entries.empty()) return {};
    std::vector<Message> named;
    for (std::size_t k = 0; k < entries.size() && k < kNamedEntriesShown; ++k) {
        const LibraryElement& e = state.library[static_cast<std::size_t>(entries[k])];
        std::vector<Message> counts;
        // One entry can exceed the limit in both counts, and then both stand in its brackets.
        if (e.inputCount > kMaxPins) counts.push_back(message(RV_TEXT("ElementLibrary", "входов %1"), e.inputCount));
        if (e.outputCount > kMaxPins) counts.push_back(message(RV_TEXT("ElementLibrary", "выходов %1"), e.outputCount));
        named.push_back(Message::joined("%1 (%2)", {Message::plain(quotedName(e.name.str())), Message::list(counts)}));
    }
    Message list = Message::list(named);
    // With 10 entries the first 8 are named and the rest become a count, 10 - 8 = 2.
    if (entries.size() > kNamedEntriesShown)
        list = message(RV_TEXT("ElementLibrary", "%1 и ещё %2"), list, entries.size() - kNamedEntriesShown);
    return entries.size() == 1
               ? message(RV_TEXT("ElementLibrary", "Больше %1 входов или выходов у элемента %2: действуют первые %1."),
                         kMaxPins, list)
               : message(RV_TEXT("ElementLibrary", "Больше %1 входов или выходов у элементов %2: действуют первые %1."),
                         kMaxPins, list);
}

// An empty sentence leaves the text untouched and an empty text is replaced outright, so no stray
// space appears at either end.
void appendSentence(Message& text, Message sentence) {
    if (sentence.empty()) return;
    text = text.empty() ? std::move(sentence) : Message::joined("%1 %2", {std::move(text), std::move(sentence)});
}

// The whole table is cleared first, or records of a longer library loaded earlier would stay
// behind the new count. Clearing the over-capacity mark lets the library be rewritten again.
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
        // This path never reaches decodeLibrary, so the reset has to happen here; the table then
        // holds just the two generators.
        resetToBuiltIns(state);
        LibraryLoadStatus status;
        const bool missing = read.cause() == std::errc::no_such_file_or_directory;
        status.kind = missing ? LibraryLoadStatus::Kind::Missing : LibraryLoadStatus::Kind::Unreadable;
        status.fileProblem =
            missing ? message(RV_TEXT("ElementLibrary", "Файл библиотеки элементов %1 не найден."), quotedPath(file))
                    : read.message();
        status.message =
            message(RV_TEXT("ElementLibrary", "%1 Доступны только встроенные генераторы."), status.fileProblem);
        return status;
    }
    // The whole file's size goes along with the prefix, since the bytes alone could not show that
    // more records follow.
    return decodeLibrary(state, read->bytes, file, read->size);
}

// Counts come from the file's size, but records are taken only from the bytes at hand. For 1000
// bytes, 1000 / 494 gives 2 records and a tail of 12 bytes.
LibraryLoadStatus decodeLibrary(ProjectState& state, std::span<const std::uint8_t> bytes,
                                const std::filesystem::path& file, std::optional<std::uint64_t> fileSize) {
    resetToBuiltIns(state);
    LibraryLoadStatus status;
    const std::uint64_t size = fileSize.value_or(bytes.size());
    const std::uint64_t records = size / kLibraryElementSize;
    // The cap of 2^30 keeps the cast to int in range for a huge file; the capacity check below
    // uses the uncapped number.
    status.recordsInFile = static_cast<int>(std::min<std::uint64_t>(records, 1u << 30));
    status.tailBytes = static_cast<int>(size % kLibraryElementSize);
    status.incompleteTail = status.tailBytes != 0;
    // Limited by both the whole records in memory and the room in the table: a file of 300 records
    // gives 254, and libraryCount becomes 256.
    const int taken = static_cast<int>(std::min<std::size_t>(bytes.size() / kLibraryElementSize, kFileEntryCapacity));
    ByteReader in(bytes);
    for (int i = 0; i < taken; ++i) state.library[2 + i] = readLibraryElement(in);
    state.libraryCount = static_cast<std::int16_t>(2 + taken);
    status.oversizedCountEntries = entriesWithOversizedCounts(state);

    // Being over capacity takes precedence over a broken tail in the wording. Such a file is not
    // rewritten, so its tail is not about to be lost; tailBytes and incompleteTail still report
    // it.
    if (records > static_cast<std::uint64_t>(kFileEntryCapacity)) {
        status.overCapacity = true;
        state.libraryFileOverCapacity = true;
        status.fileProblem = message(RV_TEXT("ElementLibrary",
                                             "Файл библиотеки элементов %1 содержит %2 записей, а библиотека вмещает "
                                             "%3: загружены первые %3."),
                                     quotedPath(file), records, kFileEntryCapacity);
        // Only the window rewrites the library, so only its message says that it will not.
        status.message =
            Message::joined("%1 %2", {status.fileProblem, Message(RV_TEXT("ElementLibrary",
                                                                          "Файл не будет перезаписываться, чтобы не "
                                                                          "потерять остальные записи."))});
    } else if (status.incompleteTail) {
        // The file is rewritten from the table, so the tail would go without a word.
        status.fileProblem =
            message(RV_TEXT("ElementLibrary",
                            "Файл библиотеки элементов %1: последние %2 байт — не целая запись; они не "
                            "загружены и пропадут при следующей записи библиотеки."),
                    quotedPath(file), status.tailBytes);
        status.message = status.fileProblem;
    }
    // Oversized counts are independent of the file's length, so this sentence follows whichever
    // message was chosen above or stands alone.
    const Message oversized = oversizedCountsText(state, status.oversizedCountEntries);
    appendSentence(status.fileProblem, oversized);
    appendSentence(status.message, oversized);
    return status;
}

LibraryLoadStatus libraryStatusAfterWrite(const ProjectState& state) {
    LibraryLoadStatus status;
    // The two generators are in the table but not in the file, hence the subtraction; the lower
    // bound keeps a count below 2 from turning negative.
    status.recordsInFile = std::max(0, state.libraryCount - 2);
    status.oversizedCountEntries = entriesWithOversizedCounts(state);
    status.message = oversizedCountsText(state, status.oversizedCountEntries);
    return status;
}

Status libraryRewriteRefusal(const ProjectState& state, const std::filesystem::path& file) {
    // A default Status means success, so callers go on when the mark is not set.
    if (!state.libraryFileOverCapacity) return {};
    return Failure{message(RV_TEXT("ElementLibrary",
                                   "Файл библиотеки элементов %1 содержит больше %2 записей; при перезаписи "
                                   "лишние записи были бы потеряны, поэтому файл не изменён."),
                           quotedPath(file), kFileEntryCapacity)};
}

// Each step returns on failure before the file is replaced, so the order matters: refusals,
// backup, replacement. The backup's limit allows one record beyond the table's capacity because
// 254 whole records plus a tail of up to 493 bytes do not count as over capacity and may still be
// rewritten.
Status writeLibraryFile(const ProjectState& state, const std::filesystem::path& file) {
    if (Status refusal = libraryRewriteRefusal(state, file); !refusal) return refusal;
    // A file that may not be replaced keeps its backup as it was, too.
    if (Status refusal = replacementRefusal(file); !refusal) return refusal;
    // The previous file stays as elements.lib.bak: an overwritten or deleted entry can come back.
    if (Status backup = keepBackupOf(file, kLibraryFileReadLimit + kLibraryElementSize); !backup)
        return Failure{message(RV_TEXT("ElementLibrary", "%1 Файл библиотеки не изменён."), backup.message())};
    return writeFileAtomically(file, encodeLibrary(state));
}

// Records go out in table order without a header, so decodeLibrary gives each entry its old index
// again. A table with only the generators yields no bytes.
std::vector<std::uint8_t> encodeLibrary(const ProjectState& state) {
    ByteWriter out;
    for (const LibraryElement& e : fileEntries(state)) writeLibraryElement(out, e);
    return out.take();
}

int findLibraryEntry(const ProjectState& state, std::string_view nameCp1251) {
    // The search covers the generators too, and they come first: a file entry bearing a
    // generator's name is not the one found.
    const std::span<const LibraryElement> entries = libraryEntries(state);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.textEquals(nameCp1251)) return static_cast<int>(i);
    return -1;
}
