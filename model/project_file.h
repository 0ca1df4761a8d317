#pragma once
// The project file (.kfq): a nine-byte header of counts, the records of every table, and
// the automaton type. Elements are re-bound to library entries by name when read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/file_read.h"
#include "model/project_state.h"
#include "model/result.h"

inline constexpr const char* kProjectExtension = "kfq";
inline constexpr std::size_t kProjectHeaderSize = 9;

// The length of an image with these counts: the header, the records, the automaton type.
constexpr std::size_t projectImageLength(std::size_t links, std::size_t elements, std::size_t traces,
                                         std::size_t registers, std::size_t microOperations,
                                         std::size_t logicConditions) {
    return kProjectHeaderSize + kLinkSize * links + kCircuitElementSize * elements + kDiagramTraceSize * traces +
           kDatapathRegisterSize * registers + kMicroOperationSize * microOperations +
           kLogicConditionSize * logicConditions + 1;
}
// The longest image the tables can hold (every table full); the reader reads no further.
inline constexpr std::size_t kLargestProjectFile =
    projectImageLength(kLinkCapacity, kElementCapacity, kTraceCapacity, kRegisterCapacity, kMicroOperationCapacity,
                       kLogicConditionCapacity);

// A type name of the file that no library entry bears, with the elements of that type. The
// file also stored a library index for them; taking the entry now at that index would give
// them another element's behaviour, so that happens only when the user agrees.
struct MissingElementType {
    std::string typeName;       // Windows-1251, as the file holds it
    std::vector<int> elements;  // element indices, ascending
    std::int16_t storedIndex = -1;
    std::optional<std::string> replacement;  // name of the entry at storedIndex; none outside the library
};

enum class MissingTypes {
    Refuse,           // a file with missing types is refused, naming them
    TakeStoredIndex,  // their elements take the entry at their stored index, where there is one
};

// "тип «Триггер Q» (элементы D1, D4): по сохранённому номеру это теперь «Счетчик 4-разрядный»",
// names escaped.
Message describeMissingType(const MissingElementType& missing);
// Whether every missing type has an entry at its stored index, so the file can be opened with them.
bool missingTypesReplaceable(const std::vector<MissingElementType>& missing);

// Fills every element's typeName from its library entry (kept in memory, as saving does),
// then returns the file image.
std::vector<std::uint8_t> encodeProject(ProjectState& state);
// Validates the whole image first; a refused image leaves the state exactly as it was.
Status decodeProject(ProjectState& state, std::span<const std::uint8_t> bytes,
                     MissingTypes missingTypes = MissingTypes::Refuse);
// The element types of the image that the library lacks, for asking whether their stored
// indices may stand in; empty also when the image is refused for anything found before them.
std::vector<MissingElementType> missingElementTypes(const ProjectState& state, std::span<const std::uint8_t> bytes);

// The file's bytes; refused when it is not a regular file or longer than any project.
Result<FileContents> readProjectFile(const std::filesystem::path& file);
// Saves atomically: a failed save leaves the previous file as it was.
Status saveProjectFile(ProjectState& state, const std::filesystem::path& file);
Status openProjectFile(ProjectState& state, const std::filesystem::path& file,
                       MissingTypes missingTypes = MissingTypes::Refuse);
