/*
 * Copies chosen elements out of one project as bytes and brings them into another by link name.
 * Encoding and decoding both go through a scratch project that shares the target's library setup,
 * so the project codec does the reading and checking and the real project is not touched until the
 * paste. Between the two steps a pin holds an index into the piece's own links, which means
 * nothing in the target. Pasting turns each such index into a project link by name, and does so
 * before any element is appended, because the appending step only looks indices up.
 */
#include "model/schematic_fragment.h"

#include <algorithm>
#include <memory>

#include "model/element_group.h"
#include "model/link_driver.h"
#include "model/message_text.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/project_tables.h"

namespace {

// A state of its own for the piece: about 230 KB, so never on the stack.
std::unique_ptr<ProjectState> emptyBeside(const ProjectState& state) {
    // The piece needs the library before anything is decoded into it, since element types are
    // looked up there. The three datapath counts are zeroed explicitly so that the piece carries
    // no such records.
    auto piece = std::make_unique<ProjectState>();
    piece->library = state.library;
    piece->libraryCount = state.libraryCount;
    piece->automatonType = state.automatonType;
    piece->registerCount = piece->microOperationCount = piece->logicConditionCount = 0;
    return piece;
}

}  // namespace

std::vector<std::uint8_t> encodeFragment(ProjectState& state, std::span<const std::int16_t> chosen) {
    const std::vector<std::int16_t> group = validGroup(state, chosen);
    if (group.empty()) return {};
    auto piece = emptyBeside(state);
    // Maps a project link index to its index in the piece, with -1 for a link not met yet.
    std::vector<std::int16_t> linkOf(static_cast<std::size_t>(kLinkCapacity), -1);
    auto take = [&](std::int16_t link) -> std::int16_t {
        // A pin that is unconnected or points past the link table becomes -1 in the piece.
        if (link < 0 || link >= state.linkCount) return -1;
        std::int16_t& mapped = linkOf[static_cast<std::size_t>(link)];
        if (mapped < 0) {
            // Because `mapped` is a reference, this also records the number for later pins. If the
            // first element has inputs on links 7 and 3 and an output on 7, they become 0, 1 and
            // 0, and link 7 is copied once.
            mapped = piece->linkCount++;
            piece->links[static_cast<std::size_t>(mapped)] = state.links[static_cast<std::size_t>(link)];
        }
        return mapped;
    };
    for (const std::int16_t e : group) {
        // Works on a copy, so renumbering the pins leaves the project's own element as it was.
        CircuitElement copy = state.elements[static_cast<std::size_t>(e)];
        for (auto& l : copy.inputLinks) l = take(l);
        for (auto& l : copy.outputLinks) l = take(l);
        piece->elements[static_cast<std::size_t>(piece->elementCount++)] = copy;
    }
    return encodeProject(*piece);
}

Result<Fragment> decodeFragment(const ProjectState& state, std::span<const std::uint8_t> bytes) {
    auto piece = emptyBeside(state);
    // Runs before the decoding so that a refusal can name every missing type.
    const std::vector<MissingElementType> missing = missingElementTypes(*piece, bytes);
    if (!missing.empty()) {
        std::vector<Message> names;
        names.reserve(missing.size());
        for (const MissingElementType& m : missing) names.push_back(Message::plain(quotedName(m.typeName)));
        return Failure{message(missing.size() == 1
                                   ? RV_TEXT("SchematicFragment", "Не вставлено: в этой библиотеке нет элемента %1.")
                                   : RV_TEXT("SchematicFragment", "Не вставлено: в этой библиотеке нет элементов %1."),
                               Message::list(std::move(names)))};
    }
    if (const Status read = decodeProject(*piece, bytes); !read)
        return Failure{
            message(RV_TEXT("SchematicFragment", "Не вставлено: в буфере обмена не схема (%1)."), read.message())};
    Fragment f;
    // Elements and links are taken in the piece's order, so a pin value k still means
    // `linkNames[k]`.
    for (const CircuitElement& e : elements(*piece)) f.elements.push_back(e);
    for (const Link& l : links(*piece)) f.linkNames.push_back(l.name.str());
    // A project that decodes well but has no elements is refused too, even if it has links.
    if (f.elements.empty())
        return Failure{message(RV_TEXT("SchematicFragment", "Не вставлено: в буфере обмена нет элементов."))};
    return f;
}

namespace {

// The index of the project's link of each name, -1 for the names it lacks.
std::vector<std::int16_t> existingLinks(const ProjectState& state, const std::vector<std::string>& names) {
    std::vector<std::int16_t> existing(names.size(), -1);
    for (std::size_t k = 0; k < names.size(); ++k)
        for (int l = 0; l < state.linkCount; ++l)
            if (state.links[static_cast<std::size_t>(l)].name.str() == names[k]) {
                // The first link in index order wins when several share the name.
                existing[k] = static_cast<std::int16_t>(l);
                break;
            }
    return existing;
}

// Appends one pasted element with its pins on the project's links. An output whose link already
// has a source stays unconnected, as connecting a single pin would leave it.
void appendPasted(ProjectState& state, CircuitElement e, const std::vector<std::int16_t>& linkOf,
                  PasteOutcome& outcome) {
    auto mapped = [&](std::int16_t l) -> std::int16_t {
        // An index outside the name list gives -1, an unconnected pin.
        return l >= 0 && static_cast<std::size_t>(l) < linkOf.size() ? linkOf[static_cast<std::size_t>(l)] : -1;
    };
    for (auto& l : e.inputLinks) l = mapped(l);
    for (auto& l : e.outputLinks) {
        l = mapped(l);
        // Elements are appended one at a time, so an output pasted earlier counts as a source here
        // as well as the project's own.
        if (l < 0 || !drivingOutput(state, l)) continue;
        const std::string name = state.links[static_cast<std::size_t>(l)].name.str();
        // Several refused outputs on one link report its name once.
        if (std::find(outcome.undrivenLinks.begin(), outcome.undrivenLinks.end(), name) == outcome.undrivenLinks.end())
            outcome.undrivenLinks.push_back(name);
        l = -1;
    }
    state.elements[static_cast<std::size_t>(state.elementCount++)] = e;
}

// Whether a pin of the elements from `first` on holds the link.
bool pastedPinHolds(const ProjectState& state, int first, std::int16_t link) {
    auto holds = [&](const auto& slots) { return std::find(slots.begin(), slots.end(), link) != slots.end(); };
    // Stops at `elementCount`, as slots beyond it hold no live element.
    return std::any_of(state.elements.begin() + first, state.elements.begin() + state.elementCount,
                       [&](const CircuitElement& e) { return holds(e.inputLinks) || holds(e.outputLinks); });
}

}  // namespace

Result<PasteOutcome> pasteFragment(ProjectState& state, const Fragment& fragment, int dx, int dy) {
    const int count = static_cast<int>(fragment.elements.size());
    // Both capacity checks come before the first change to the state, which is what keeps a
    // refused paste from leaving anything behind.
    if (state.elementCount + count > kElementCapacity)
        return Failure{message(
            RV_TEXT("SchematicFragment", "Не вставлено: в схеме есть место ещё для %1 элементов, а вставляется %2."),
            kElementCapacity - state.elementCount, count)};
    const std::vector<std::int16_t> existing = existingLinks(state, fragment.linkNames);
    // Only missing names need room: five names of which two exist count as three new links.
    const auto created = static_cast<int>(std::count(existing.begin(), existing.end(), std::int16_t{-1}));
    if (state.linkCount + created > kLinkCapacity)
        return Failure{message(
            RV_TEXT("SchematicFragment", "Не вставлено: для вставки нужно %1 новых связей, а места есть для %2."),
            created, kLinkCapacity - state.linkCount)};

    PasteOutcome outcome;
    // Taken before the loop, while the count is still the index the first pasted element will get.
    outcome.firstElement = state.elementCount;
    // A copy, because `existing` must keep its -1 entries: they later tell links created here from
    // those the project had.
    std::vector<std::int16_t> linkOf(existing);
    for (std::size_t k = 0; k < linkOf.size(); ++k)
        if (linkOf[k] < 0) linkOf[k] = createLink(state, fragment.linkNames[k]).value_or(-1);
    for (const CircuitElement& source : fragment.elements) {
        CircuitElement e = source;
        e.x = static_cast<std::int16_t>(e.x + dx);
        e.y = static_cast<std::int16_t>(e.y + dy);
        appendPasted(state, e, linkOf, outcome);
    }
    // Joined: a link the project had that a pasted pin now holds.
    for (std::size_t k = 0; k < existing.size(); ++k)
        if (existing[k] >= 0 && pastedPinHolds(state, outcome.firstElement, existing[k]))
            outcome.joinedLinks.push_back(fragment.linkNames[k]);
    // The joined list was built from the pins as they ended up, so a link whose only pasted pin
    // was a refused output is not in it.
    return outcome;
}
