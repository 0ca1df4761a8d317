/*
 * Changes the library table in memory and then rewrites the library file, as one command that
 * either completes or is undone. Saving and deleting follow the same path: check the arguments,
 * ask whether the file may be rewritten, take a snapshot, change the table, write. The snapshot
 * has to come before the first change, because a failed write is answered by putting it back.
 * Inserting and removing shift the entries behind the position and renumber the placed elements'
 * references in the same call, so the two stay in step.
 */
#include "model/library_maintenance.h"

#include <algorithm>
#include <span>
#include <vector>

#include "model/message_text.h"
#include "model/project_tables.h"

namespace {

// What a command may have to put back when the file cannot be written.
struct LibrarySnapshot {
    // Of the placed elements only libraryIndex is kept, in element order. restore() writes the
    // values back by position, so no element may be added, removed or reordered between the two.
    explicit LibrarySnapshot(const ProjectState& state) : library(state.library), libraryCount(state.libraryCount) {
        for (const CircuitElement& e : elements(state)) references.push_back(e.libraryIndex);
    }
    void restore(ProjectState& state) const {
        state.library = library;
        state.libraryCount = libraryCount;
        for (std::size_t e = 0; e < references.size(); ++e) state.elements[e].libraryIndex = references[e];
    }

    // The whole fixed-size table is held inside the object, so a snapshot in a local variable
    // takes that much stack.
    std::array<LibraryElement, kLibraryCapacity> library;
    std::int16_t libraryCount;
    std::vector<std::int16_t> references;
};

// Rewrites the file after a change; puts the table back when that fails.
Result<LibraryChange> writeOrRestore(ProjectState& state, const LibrarySnapshot& before, LibraryChange done,
                                     const std::filesystem::path& file) {
    // `done` is filled in before the write and reaches the caller only when the write succeeds.
    const Status written = writeLibraryFile(state, file);
    if (written) return done;
    before.restore(state);
    return Failure{message(RV_TEXT("LibraryMaintenance", "%1 Библиотека осталась прежней."), written.message())};
}

}  // namespace

std::string trimmedEntryName(std::string_view nameCp1251) {
    // Only the space byte counts as a blank: "AND  " shrinks from 5 characters to 3, while a
    // trailing tab stays. A name of spaces alone becomes empty.
    std::size_t end = nameCp1251.size();
    while (end > 0 && nameCp1251[end - 1] == ' ') --end;
    return std::string(nameCp1251.substr(0, end));
}

bool entryNameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Where plain char is signed, a Cyrillic byte such as 0xC0 would compare as −64 and sort
        // before Latin letters; as unsigned it is 192 and sorts after them.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

int libraryInsertPosition(const ProjectState& state, std::string_view nameCp1251) {
    const std::span<const LibraryElement> entries = libraryEntries(state);
    // With A at 2 and C at 3, the name B gives 3. An equal name gives the position of the entry
    // that already has it.
    for (int i = kFirstFileEntry; i < std::ssize(entries); ++i)
        if (!entryNameLess(entries[i].name.str(), nameCp1251)) return i;
    return state.libraryCount;
}

int findFileEntry(const ProjectState& state, std::string_view nameCp1251) {
    const std::string name = trimmedEntryName(nameCp1251);
    // A linear scan, so a name is found even when the entries are not in sorted order.
    for (int i = kFirstFileEntry; i < state.libraryCount; ++i)
        if (state.library[static_cast<std::size_t>(i)].name.textEquals(name)) return i;
    return -1;
}

int countElementsUsing(const ProjectState& state, int entry) {
    int n = 0;
    for (const CircuitElement& e : elements(state))
        if (e.libraryIndex == entry) ++n;
    return n;
}

std::int16_t libraryIndexAfterInsert(std::int16_t ref, int index) {
    // The entry that stood at `index` moves up too, hence >=. Inserting at 3 turns reference 3
    // into 4 and leaves 2 alone; −1 also stays as it is.
    return ref >= index ? static_cast<std::int16_t>(ref + 1) : ref;
}

std::int16_t libraryIndexAfterRemove(std::int16_t ref, int index) {
    if (ref == index) return -1;
    // After removing entry 3, reference 4 becomes 3 and reference 2 stays.
    return ref > index ? static_cast<std::int16_t>(ref - 1) : ref;
}

void insertLibraryEntry(ProjectState& state, int index, const LibraryElement& element) {
    // The ranges overlap and the target lies higher, so the copy runs from the end: with 5 entries
    // and index 3, entry 4 goes to 5, then 3 to 4. One free slot is required. `element` is read
    // only after the shift, so it must not refer to a slot behind `index`.
    std::copy_backward(state.library.begin() + index, state.library.begin() + state.libraryCount,
                       state.library.begin() + state.libraryCount + 1);
    state.library[index] = element;
    ++state.libraryCount;
    for (CircuitElement& e : elements(state)) e.libraryIndex = libraryIndexAfterInsert(e.libraryIndex, index);
}

void removeLibraryEntry(ProjectState& state, int index) {
    // Here the target lies lower, so a forward copy is right. The former last slot keeps its old
    // record; only the lowered count puts it outside the table.
    std::copy(state.library.begin() + index + 1, state.library.begin() + state.libraryCount,
              state.library.begin() + index);
    --state.libraryCount;
    // The caller refuses to remove an entry in use, so no element is left pointing at it.
    for (CircuitElement& e : elements(state))
        if (e.libraryIndex > index) e.libraryIndex = libraryIndexAfterRemove(e.libraryIndex, index);
}

Result<LibraryChange> saveLibraryEntryAs(ProjectState& state, const LibraryElement& edited, std::string_view nameCp1251,
                                         const std::filesystem::path& file) {
    const std::string name = trimmedEntryName(nameCp1251);
    if (name.empty()) return LibraryChange{};
    // Working on a copy leaves `edited` untouched when the name is set, and keeps the definition
    // intact while entries shift.
    LibraryElement entry = edited;
    if (name.size() > entry.name.capacity || name.find('\0') != std::string::npos)
        return Failure{message(RV_TEXT("LibraryMaintenance", "Имя %1 длиннее %2 знака: элемент не сохранён."),
                               quotedName(name), entry.name.capacity)};
    // Asked before anything changes, so a refusal needs no restoring.
    if (const Status refusal = libraryRewriteRefusal(state, file); !refusal) return refusal.failure();
    LibraryChange result;
    entry.name.assign(name);

    const LibrarySnapshot before(state);
    const int found = findFileEntry(state, name);

    if (found >= 0) {
        // The entry keeps its index, so no reference moves, and elements already placed from it
        // take the new definition.
        state.library[static_cast<std::size_t>(found)] = entry;
        result.outcome = LibraryChange::Outcome::Overwritten;
        result.index = found;
    } else {
        // Checked only on this branch: a full table can still have an existing entry overwritten.
        if (state.libraryCount >= kLibraryCapacity)
            return Failure{message(RV_TEXT("LibraryMaintenance",
                                           "В библиотеке уже %1 элементов, новый добавить нельзя. Сохраните под "
                                           "именем имеющегося элемента или удалите ненужный."),
                                   kLibraryCapacity)};
        const int at = libraryInsertPosition(state, name);
        insertLibraryEntry(state, at, entry);
        result.outcome = LibraryChange::Outcome::Inserted;
        result.index = at;
    }
    return writeOrRestore(state, before, result, file);
}

Result<LibraryChange> deleteLibraryEntry(ProjectState& state, int index, const std::filesystem::path& file) {
    // An index outside the file entries yields Unchanged rather than a failure.
    if (index < kFirstFileEntry || index >= state.libraryCount) return LibraryChange{};
    if (const Status refusal = libraryRewriteRefusal(state, file); !refusal) return refusal.failure();
    const int users = countElementsUsing(state, index);
    if (users > 0)
        return Failure{message(RV_TEXT("LibraryMaintenance",
                                       "Элемент %1 нельзя удалить: он размещён на схеме (элементов этого типа: %2)."),
                               quotedName(state.library[index].name.str()), users)};

    const LibrarySnapshot before(state);
    removeLibraryEntry(state, index);
    LibraryChange result;
    result.outcome = LibraryChange::Outcome::Deleted;
    // After the removal this index belongs to the entry that followed, or equals libraryCount when
    // the last one was deleted.
    result.index = index;
    return writeOrRestore(state, before, result, file);
}
