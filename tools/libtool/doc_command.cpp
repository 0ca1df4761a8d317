#include "tools/libtool/doc_command.h"

#include <filesystem>
#include <iostream>

#include "model/atomic_file.h"
#include "model/element_library.h"
#include "model/file_read.h"
#include "model/message_text.h"
#include "tools/libtool/element_picture.h"
#include "tools/libtool/library_doc.h"
#include "tools/libtool/library_text.h"
#include "translations/language.h"

int docCommand(const ProgramTranslation& text, const std::string& libraryFile, const std::string& output) {
    // As much as the program loads: the page describes what the students get.
    const Result<FileContents> read = readFilePrefix(libraryFile, kLibraryFileReadLimit);
    if (!read) return std::cerr << "rovelan-libtool: " << text(read.message()) << "\n", 2;
    const LibraryImage image = splitLibraryFile(read->bytes);
    if (read->size > read->bytes.size())
        std::cerr << "rovelan-libtool: "
                  << text(message(RV_TEXT("rovelan-libtool", "%1: записи после %2-й программа не загружает; они пропущены"),
                                  escapeControlBytes(libraryFile), kFileEntryCapacity))
                  << "\n";
    else if (!image.trailingBytes.empty())
        std::cerr << "rovelan-libtool: "
                  << text(message(RV_TEXT("rovelan-libtool", "%1: неполная запись в конце файла (%2 байт) пропущена"),
                                  escapeControlBytes(libraryFile), image.trailingBytes.size()))
                  << "\n";

    const ElementPictures pictures;
    const std::string page =
        libraryDocument(image.elements, utf8Path(std::filesystem::path(libraryFile).filename()),
                        [&](const LibraryElement& e) { return pictures.draw(e); }, text.translator());
    if (output.empty()) {
        std::cout << page;
        return std::cout.flush() ? 0 : 2;
    }
    const std::vector<std::uint8_t> bytes(page.begin(), page.end());
    if (const Status written = writeFileAtomically(output, bytes); !written)
        return std::cerr << "rovelan-libtool: " << text(written.message()) << "\n", 2;
    return 0;
}
