#include "tools/libtool/doc_command.h"

#include <filesystem>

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
    if (read->size > read->bytes.size())
        sayProblem(text, message(RV_TEXT("rovelan-libtool", "%1: записи после %2-й программа не загружает; они пропущены"),
                                 escapeControlBytes(libraryFile), kFileEntryCapacity));
    else if (!image.trailingBytes.empty())
        sayProblem(text, message(RV_TEXT("rovelan-libtool", "%1: неполная запись в конце файла (%2 байт) пропущена"),
                                 escapeControlBytes(libraryFile), image.trailingBytes.size()));

    const ElementPictures pictures;
    const std::string page =
        libraryDocument(image.elements, utf8Path(std::filesystem::path(libraryFile).filename()),
                        [&](const LibraryElement& e) { return pictures.draw(e); }, text.translator());
    return writeResult(text, output, page);
}
