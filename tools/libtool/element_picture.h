#pragma once
// Pictures of library elements for the library page, drawn by the schematic's own drawing
// code. Drawing needs the toolkit's fonts, so a session holds an application object while it
// lives; in a build without Qt it makes no pictures.
#include <memory>
#include <optional>

#include "model/library_element.h"
#include "tools/libtool/library_doc.h"

class ElementPictures {
public:
    ElementPictures();
    ~ElementPictures();
    ElementPictures(const ElementPictures&) = delete;
    ElementPictures& operator=(const ElementPictures&) = delete;

    // The element as a schematic column shows it in setup mode (number D1, no links), cropped
    // to what is drawn with a small white margin.
    std::optional<ElementPicture> draw(const LibraryElement& entry) const;

private:
    struct Session;
    std::unique_ptr<Session> session_;
};
