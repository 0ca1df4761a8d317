// The pictures of a build without Qt: none; the page says so where each would be.
#include "tools/libtool/element_picture.h"

struct ElementPictures::Session {};

ElementPictures::ElementPictures() = default;
ElementPictures::~ElementPictures() = default;

std::optional<ElementPicture> ElementPictures::draw(const LibraryElement&) const { return std::nullopt; }
