#include "tools/libtool/doc_command.h"

#include <filesystem>
#include <memory>

#include "model/element_library.h"
#include "model/file_read.h"
#include "model/message_text.h"
#include "tools/libtool/element_picture.h"
#include "tools/libtool/library_doc.h"
#include "tools/libtool/library_text.h"
#include "tools/libtool/tool_output.h"
#include "translations/language.h"

int docCommand(const ProgramTranslation& text, const std::string& libraryFile, const std::string& output) {
    // As much as the program loads: the page describes what the students get.
    const Result<FileContents> read = readFilePrefix(libraryFile, kLibraryFileReadLimit);
    if (!read) return failWith(text, read.message());
    const LibraryImage image = splitLibraryFile(read->bytes);
    // What the program would say of the file at load, so the page's reader hears it too.
    const auto loaded = std::make_unique<ProjectState>();
    const LibraryLoadStatus status = decodeLibrary(*loaded, read->bytes, libraryFile, read->size);
    if (!status.fileProblem.empty()) sayProblem(text, status.fileProblem);

    const ElementPictures pictures;
    const std::string page = libraryDocument(
        image.elements, utf8Path(std::filesystem::path(libraryFile).filename()),
        [&](const LibraryElement& e) { return pictures.draw(e); }, text.translator());
    return writeResult(text, output, page);
}
