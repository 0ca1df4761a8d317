#include "model/library_maintenance.h"

#include <vector>

#include "model/message_text.h"

namespace {

// What a command may have to put back when the file cannot be written.
struct LibrarySnapshot {
    explicit LibrarySnapshot(const ProjectState& state)
        : library(state.library), libraryCount(state.libraryCount) {
        references.reserve(static_cast<std::size_t>(state.elementCount));
        for (int e = 0; e < state.elementCount; ++e) references.push_back(state.elements[static_cast<std::size_t>(e)].libraryIndex);
    }
    void restore(ProjectState& state) const {
        state.library = library;
        state.libraryCount = libraryCount;
        for (std::size_t e = 0; e < references.size(); ++e) state.elements[e].libraryIndex = references[e];
    }

    std::array<LibraryElement, kLibraryCapacity> library;
    std::int16_t libraryCount;
    std::vector<std::int16_t> references;
};

LibraryChangeResult refused(Message message) {
    LibraryChangeResult r;
    r.outcome = LibraryChangeResult::Outcome::Refused;
    r.message = std::move(message);
    return r;
}

// Rewrites the file after a change; puts the table back when that fails.
LibraryChangeResult writeOrRestore(ProjectState& state, const LibrarySnapshot& before, LibraryChangeResult done,
                                   const std::filesystem::path& file) {
    const FileWriteResult written = writeLibraryFile(state, file);
    if (written.ok) return done;
    before.restore(state);
    return refused(message(RV_TEXT("LibraryMaintenance", "%1 Библиотека осталась прежней."), written.message));
}

// A file that held more records than the table takes would lose the surplus when
// rewritten; writeLibraryFile refuses it without touching the file, and its message says why.
bool refusesRewrite(const ProjectState& state, const std::filesystem::path& file, LibraryChangeResult& result) {
    if (!state.libraryFileOverCapacity) return false;
    const FileWriteResult written = writeLibraryFile(state, file);
    result = refused(written.ok ? Message(RV_TEXT("LibraryMaintenance", "Файл библиотеки нельзя переписать.")) : written.message);
    return true;
}

}  // namespace

std::string trimmedEntryName(std::string_view nameCp1251) {
    std::size_t end = nameCp1251.size();
    while (end > 0 && nameCp1251[end - 1] == ' ') --end;
    return std::string(nameCp1251.substr(0, end));
}

bool entryNameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

int libraryInsertPosition(const ProjectState& state, std::string_view nameCp1251) {
    for (int i = kFirstFileEntry; i < state.libraryCount; ++i)
        if (!entryNameLess(state.library[static_cast<std::size_t>(i)].name.str(), nameCp1251)) return i;
    return state.libraryCount;
}

int countElementsUsing(const ProjectState& state, int entry) {
    int n = 0;
    for (int e = 0; e < state.elementCount; ++e)
        if (state.elements[static_cast<std::size_t>(e)].libraryIndex == entry) ++n;
    return n;
}

std::int16_t libraryIndexAfterInsert(std::int16_t ref, int index) {
    return ref >= index ? static_cast<std::int16_t>(ref + 1) : ref;
}

std::int16_t libraryIndexAfterRemove(std::int16_t ref, int index) {
    if (ref == index) return -1;
    return ref > index ? static_cast<std::int16_t>(ref - 1) : ref;
}

void insertLibraryEntry(ProjectState& state, int index, const LibraryElement& element) {
    for (int i = state.libraryCount; i > index; --i)
        state.library[static_cast<std::size_t>(i)] = state.library[static_cast<std::size_t>(i - 1)];
    state.library[static_cast<std::size_t>(index)] = element;
    ++state.libraryCount;
    for (int e = 0; e < state.elementCount; ++e) {
        auto& ref = state.elements[static_cast<std::size_t>(e)].libraryIndex;
        ref = libraryIndexAfterInsert(ref, index);
    }
}

void removeLibraryEntry(ProjectState& state, int index) {
    for (int i = index; i + 1 < state.libraryCount; ++i)
        state.library[static_cast<std::size_t>(i)] = state.library[static_cast<std::size_t>(i + 1)];
    --state.libraryCount;
    // The caller refuses to remove an entry in use, so no element is left pointing at it.
    for (int e = 0; e < state.elementCount; ++e) {
        auto& ref = state.elements[static_cast<std::size_t>(e)].libraryIndex;
        if (ref > index) ref = libraryIndexAfterRemove(ref, index);
    }
}

LibraryChangeResult saveLibraryEntryAs(ProjectState& state, const LibraryElement& edited, std::string_view nameCp1251,
                                       const std::filesystem::path& file) {
    const std::string name = trimmedEntryName(nameCp1251);
    if (name.empty()) return {};
    LibraryElement entry = edited;
    if (name.size() > entry.name.capacity || name.find('\0') != std::string::npos)
        return refused(message(RV_TEXT("LibraryMaintenance", "Имя %1 длиннее %2 знака: элемент не сохранён."),
                               quotedName(name), entry.name.capacity));
    LibraryChangeResult result;
    if (refusesRewrite(state, file, result)) return result;
    entry.name.assign(name);

    const LibrarySnapshot before(state);
    int found = -1;
    for (int i = kFirstFileEntry; i < state.libraryCount && found < 0; ++i)
        if (state.library[static_cast<std::size_t>(i)].name.textEquals(name)) found = i;

    if (found >= 0) {
        state.library[static_cast<std::size_t>(found)] = entry;
        result.outcome = LibraryChangeResult::Outcome::Overwritten;
        result.index = found;
    } else {
        if (state.libraryCount >= kLibraryCapacity)
            return refused(message(RV_TEXT("LibraryMaintenance",
                                           "В библиотеке уже %1 элементов, новый добавить нельзя. Сохраните под "
                                           "именем имеющегося элемента или удалите ненужный."),
                                   kLibraryCapacity));
        const int at = libraryInsertPosition(state, name);
        insertLibraryEntry(state, at, entry);
        result.outcome = LibraryChangeResult::Outcome::Inserted;
        result.index = at;
    }
    return writeOrRestore(state, before, result, file);
}

LibraryChangeResult deleteLibraryEntry(ProjectState& state, int index, const std::filesystem::path& file) {
    if (index < kFirstFileEntry || index >= state.libraryCount) return {};
    LibraryChangeResult result;
    if (refusesRewrite(state, file, result)) return result;
    const int users = countElementsUsing(state, index);
    if (users > 0)
        return refused(message(RV_TEXT("LibraryMaintenance",
                                       "Элемент %1 нельзя удалить: он размещён на схеме (элементов этого типа: %2)."),
                               quotedName(state.library[static_cast<std::size_t>(index)].name.str()), users));

    const LibrarySnapshot before(state);
    removeLibraryEntry(state, index);
    result.outcome = LibraryChangeResult::Outcome::Deleted;
    result.index = index;
    return writeOrRestore(state, before, result, file);
}
