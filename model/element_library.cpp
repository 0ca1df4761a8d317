#include "model/element_library.h"

#include <algorithm>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/file_backup.h"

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

LibraryLoadStatus loadLibrary(ProjectState& state, const std::filesystem::path& file) {
    state.library.fill(LibraryElement{});
    state.library[kPulseGeneratorIndex] = builtInPulseGenerator();
    state.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    state.libraryCount = 2;
    state.libraryFileOverCapacity = false;
    markStructureChanged(state);

    LibraryLoadStatus status;
    const FileReadResult read = readWholeFile(file);
    if (!read.ok) {
        status.kind = read.missing ? LibraryLoadStatus::Kind::Missing : LibraryLoadStatus::Kind::Unreadable;
        status.message = (read.missing ? "Файл библиотеки элементов «" + utf8Path(file) + "» не найден."
                                       : read.message) +
                         " Доступны только встроенные генераторы.";
        return status;
    }

    const std::size_t records = read.bytes.size() / kLibraryElementSize;
    status.recordsInFile = static_cast<int>(std::min<std::size_t>(records, 1u << 30));
    status.incompleteTail = read.bytes.size() % kLibraryElementSize != 0;
    const int taken = static_cast<int>(std::min<std::size_t>(records, kFileEntryCapacity));
    ByteReader in(read.bytes);
    for (int i = 0; i < taken; ++i) state.library[2 + i] = readLibraryElement(in);
    state.libraryCount = static_cast<std::int16_t>(2 + taken);

    if (records > static_cast<std::size_t>(kFileEntryCapacity)) {
        status.overCapacity = true;
        state.libraryFileOverCapacity = true;
        status.message = "Файл библиотеки элементов «" + utf8Path(file) + "» содержит " +
                         std::to_string(records) + " записей, а библиотека вмещает " +
                         std::to_string(kFileEntryCapacity) + ": загружены первые " +
                         std::to_string(kFileEntryCapacity) +
                         ". Файл не будет перезаписываться, чтобы не потерять остальные записи.";
    }
    return status;
}

FileWriteResult writeLibraryFile(const ProjectState& state, const std::filesystem::path& file) {
    FileWriteResult result;
    if (state.libraryFileOverCapacity) {
        result.ok = false;
        result.message = "Файл библиотеки элементов «" + utf8Path(file) + "» содержит больше " +
                         std::to_string(kFileEntryCapacity) +
                         " записей; при перезаписи лишние записи были бы потеряны, поэтому файл не изменён.";
        return result;
    }
    // The previous file stays as elements.lib.bak: an overwritten or deleted entry can come back.
    if (std::string failure = keepBackupOf(file); !failure.empty()) {
        result.ok = false;
        result.message = failure + " Файл библиотеки не изменён.";
        return result;
    }
    ByteWriter out;
    const int count = std::clamp<int>(state.libraryCount, 2, kLibraryCapacity);
    for (int i = 2; i < count; ++i) writeLibraryElement(out, state.library[i]);
    result.message = writeFileAtomically(file, out.bytes());
    result.ok = result.message.empty();
    return result;
}

int findLibraryEntry(const ProjectState& state, std::string_view nameCp1251) {
    const int count = std::clamp<int>(state.libraryCount, 0, kLibraryCapacity);
    for (int i = 0; i < count; ++i)
        if (state.library[i].name.textEquals(nameCp1251)) return i;
    return -1;
}
