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

int docCommand(const std::string& libraryFile, const std::string& output) {
    // As much as the program loads: the page describes what the students get.
    const Result<FileContents> read = readFilePrefix(libraryFile, kLibraryFileReadLimit);
    if (!read) return std::cerr << "rovelan-libtool: " << read.message() << "\n", 2;
    const LibraryImage image = splitLibraryFile(read->bytes);
    if (read->size > read->bytes.size())
        std::cerr << "rovelan-libtool: " << escapeControlBytes(libraryFile) << ": записи после " << kFileEntryCapacity
                  << "-й программа не загружает; они пропущены\n";
    else if (!image.trailingBytes.empty())
        std::cerr << "rovelan-libtool: " << escapeControlBytes(libraryFile) << ": неполная запись в конце файла ("
                  << image.trailingBytes.size() << " байт) пропущена\n";

    const ElementPictures pictures;
    const std::string page =
        libraryDocument(image.elements, utf8Path(std::filesystem::path(libraryFile).filename()),
                        [&](const LibraryElement& e) { return pictures.draw(e); });
    if (output.empty()) {
        std::cout << page;
        return std::cout.flush() ? 0 : 2;
    }
    const std::vector<std::uint8_t> bytes(page.begin(), page.end());
    if (const Status written = writeFileAtomically(output, bytes); !written)
        return std::cerr << "rovelan-libtool: " << written.message() << "\n", 2;
    return 0;
}
