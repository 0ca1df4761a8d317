#pragma once
// The library editor's changes to the element library: saving an element under a name
// (overwriting the entry of that exact name, or inserting it in byte order of the names)
// and deleting an entry. Each command changes the table and rewrites elements.lib; when the
// file cannot be written the table is put back, so memory and file still agree.
//
// Placed elements refer to their entry by libraryIndex. Inserting or removing an entry moves
// the entries behind it, so the references behind it move with them and every placed element
// keeps its own definition. An entry that placed elements use cannot be deleted.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/element_library.h"
#include "model/library_element.h"
#include "model/project_state.h"
#include "model/result.h"

// What a library command did. When it is refused, nothing changed: neither the table nor the
// file, and the failure says why.
struct LibraryChange {
    enum class Outcome {
        Unchanged,    // nothing to do (an empty name, or one of blanks only); nothing said
        Overwritten,  // the entry of that name took the new definition
        Inserted,     // a new entry was added
        Deleted,
    };
    Outcome outcome = Outcome::Unchanged;
    int index = -1;  // the entry saved, or the one deleted
};

// The name as saved: the text with the blanks at its end removed (those at its start stay).
std::string trimmedEntryName(std::string_view nameCp1251);
// Byte order of zero-terminated Windows-1251 names: unsigned bytes, the first difference
// decides, a prefix is smaller.
bool entryNameLess(std::string_view a, std::string_view b);
// The lowest file entry (from 2) whose name is not smaller than the name; libraryCount if none.
int libraryInsertPosition(const ProjectState& state, std::string_view nameCp1251);
// The lowest file entry (from 2) of exactly that name (after trimming); −1 when none.
int findFileEntry(const ProjectState& state, std::string_view nameCp1251);
// Placed elements of the project whose libraryIndex is the entry.
int countElementsUsing(const ProjectState& state, int entry);

// Where a reference to entry `ref` points after an entry was inserted at `index`, or after
// entry `index` was removed (−1 when it referred to the removed entry itself).
std::int16_t libraryIndexAfterInsert(std::int16_t ref, int index);
std::int16_t libraryIndexAfterRemove(std::int16_t ref, int index);

// Table operations alone, without the file: they move the entries behind `index` and the
// placed elements' references with them. The caller checks capacity and use.
void insertLibraryEntry(ProjectState& state, int index, const LibraryElement& element);
void removeLibraryEntry(ProjectState& state, int index);

// "Сохранить как...": stores `edited` under the name (Windows-1251, at most 31 characters
// after trimming) and rewrites the file.
Result<LibraryChange> saveLibraryEntryAs(ProjectState& state, const LibraryElement& edited, std::string_view nameCp1251,
                                         const std::filesystem::path& file = kLibraryFileName);
// "Удалить...": removes file entry `index` (2..libraryCount−1) and rewrites the file.
Result<LibraryChange> deleteLibraryEntry(ProjectState& state, int index,
                                         const std::filesystem::path& file = kLibraryFileName);
