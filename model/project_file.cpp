/*
 * Turns a project state into the bytes of a project file and back. Reading goes through a separate
 * ProjectImage: checkedImage decodes the counts and records, checks the references between the
 * tables, binds elements to library entries by name and looks for links with two drivers. Only
 * after that does decodeProject copy the image into the state. missingElementTypes runs the same
 * checks but hands back just the unknown types, so they can be asked about before decoding with
 * TakeStoredIndex. Binding searches the library held in the state, so the library has to be there
 * before a file is read.
 */
#include "model/project_file.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/file_read.h"
#include "model/message_text.h"
#include "model/project_tables.h"

namespace {

constexpr std::size_t kHeaderSize = kProjectHeaderSize;
// A type used by hundreds of elements would fill the message; the first ones show which.
constexpr std::size_t kElementsNamedPerType = 10;

// What a file holds, decoded but not yet applied.
struct ProjectImage {
    // Plain ints, so that each count is compared with its capacity before decodeProject narrows it
    // to the type the state uses.
    int linkCount = 0, elementCount = 0, traceCount = 0;
    int registerCount = 0, microOperationCount = 0, logicConditionCount = 0;
    std::array<Link, kLinkCapacity> links{};
    std::array<CircuitElement, kElementCapacity> elements{};
    std::array<DiagramTraceRecord, kTraceCapacity> traces{};
    std::array<DatapathRegister, kRegisterCapacity> registers{};
    std::array<MicroOperation, kMicroOperationCapacity> microOperations{};
    std::array<LogicCondition, kLogicConditionCapacity> logicConditions{};
    // The library entry each element will use, filled by bindElementTypes: the one found by name,
    // otherwise the stored index, which may lie outside the library.
    std::array<std::int16_t, kElementCapacity> boundLibraryIndex{};
    std::uint8_t automatonType = kAutomatonMoore;
    std::vector<MissingElementType> missingTypes;
};

// Call it only with counts already checked: the cast would turn a negative one into a huge size.
std::size_t expectedLength(const ProjectImage& p) {
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    return projectImageLength(n(p.linkCount), n(p.elementCount), n(p.traceCount), n(p.registerCount),
                              n(p.microOperationCount), n(p.logicConditionCount));
}

// Puts the common "project not opened" text around a reason. The checks below return the bare
// reason, and the frame is added once, by checkedImage or decodeProject.
Failure refuse(Message why) {
    return Failure{message(RV_TEXT("ProjectFile", "Файл проекта не открыт: %1"), std::move(why))};
}

std::string num(long long v) { return std::to_string(v); }

Message countProblem(MessageTemplate what, int value, int capacity) {
    return message(RV_TEXT("ProjectFile", "%1 в файле — %2, допустимо от 0 до %3."), what, value, capacity);
}

// strcpy of the entry's name into typeName: the bytes behind the terminator stay as they were.
void copyName(FixedText<32>& typeName, const FixedText<32>& name) {
    for (std::size_t i = 0; i < name.bytes.size(); ++i) {
        // The terminator is copied before the loop stops; a name without one fills the whole
        // array.
        typeName.bytes[i] = name.bytes[i];
        if (name.bytes[i] == 0) break;
    }
}

// Reads the header and the records; the caller has checked nothing yet.
Status readImage(std::span<const std::uint8_t> bytes, ProjectImage& p) {
    // The counts take 2+2+2+1+1+1 = 9 bytes, so after this check the whole header can be read
    // without testing each step.
    if (bytes.size() < kHeaderSize)
        return Failure{
            message(RV_TEXT("ProjectFile", "файл короче заголовка (%1 байт из %2)."), bytes.size(), kHeaderSize)};
    ByteReader in(bytes);
    p.linkCount = in.i16();
    p.elementCount = in.i16();
    p.traceCount = in.i16();
    p.registerCount = in.u8();
    p.microOperationCount = in.u8();
    p.logicConditionCount = in.u8();

    struct Count {
        MessageTemplate what;
        int value, capacity;
    };
    const Count counts[] = {
        {RV_TEXT("ProjectFile", "число связей"), p.linkCount, kLinkCapacity},
        {RV_TEXT("ProjectFile", "число элементов"), p.elementCount, kElementCapacity},
        {RV_TEXT("ProjectFile", "число временных диаграмм"), p.traceCount, kTraceCapacity},
        {RV_TEXT("ProjectFile", "число регистров"), p.registerCount, kRegisterCapacity},
        {RV_TEXT("ProjectFile", "число микроопераций"), p.microOperationCount, kMicroOperationCapacity},
        {RV_TEXT("ProjectFile", "число логических условий"), p.logicConditionCount, kLogicConditionCapacity},
    };
    // This has to come before any record is read: the loops below fill fixed arrays by these
    // counts, and expectedLength needs them non-negative.
    for (const auto& c : counts)
        if (c.value < 0 || c.value > c.capacity) return Failure{countProblem(c.what, c.value, c.capacity)};

    // The counts alone fix the length, including the final automaton byte, so this one comparison
    // covers every read that follows.
    const std::size_t need = expectedLength(p);
    if (bytes.size() < need)
        return Failure{
            message(RV_TEXT("ProjectFile", "файл обрезан: %1 байт, а его заголовок требует %2."), bytes.size(), need)};

    // The tables lie in the file in the same order as their counts in the header, and the reader
    // moves on with each record. A change of order here has to be made in encodeProject too.
    for (int i = 0; i < p.linkCount; ++i) p.links[i] = readLink(in);
    for (int i = 0; i < p.elementCount; ++i) p.elements[i] = readCircuitElement(in);
    for (int i = 0; i < p.traceCount; ++i) p.traces[i] = readDiagramTrace(in);
    for (int i = 0; i < p.registerCount; ++i) p.registers[i] = readDatapathRegister(in);
    for (int i = 0; i < p.microOperationCount; ++i) p.microOperations[i] = readMicroOperation(in);
    for (int i = 0; i < p.logicConditionCount; ++i) p.logicConditions[i] = readLogicCondition(in);
    // Right after the last record: bytes behind it (a longer file) are not part of the project.
    p.automatonType = in.u8();
    return {};
}

// -1 means unconnected and passes. With 5 links the accepted values are -1 to 4; -2 and 5 are
// refused.
bool linkExists(const ProjectImage& p, std::int16_t link) { return link >= -1 && link < p.linkCount; }

Status checkElementLinks(const ProjectImage& p) {
    for (int e = 0; e < p.elementCount; ++e) {
        const CircuitElement& el = p.elements[e];
        // All kMaxPins slots are checked, not just those the element's type uses: the type is not
        // bound yet at this point, and later link purges look through every slot.
        for (int k = 0; k < kMaxPins; ++k) {
            if (!linkExists(p, el.inputLinks[k]))
                return Failure{
                    // Elements and pins are shown counted from 1, the link as the raw stored
                    // number, which counts from 0.
                    message(RV_TEXT("ProjectFile", "элемент D%1: вход %2 ссылается на несуществующую связь %3."), e + 1,
                            k + 1, el.inputLinks[k])};
            if (!linkExists(p, el.outputLinks[k]))
                return Failure{
                    message(RV_TEXT("ProjectFile", "элемент D%1: выход %2 ссылается на несуществующую связь %3."),
                            e + 1, k + 1, el.outputLinks[k])};
        }
    }
    return {};
}

Status checkDatapathReferences(const ProjectImage& p) {
    for (int m = 0; m < p.microOperationCount; ++m)
        if (!linkExists(p, p.microOperations[m].link))
            return Failure{message(RV_TEXT("ProjectFile", "микрооперация y%1 ссылается на несуществующую связь %2."),
                                   m + 1, p.microOperations[m].link)};
    for (int c = 0; c < p.logicConditionCount; ++c) {
        const LogicCondition& lc = p.logicConditions[c];
        // A disabled condition keeps a link that the purge no longer renumbers; nothing reads it.
        if (lc.enabled != 0 && !linkExists(p, lc.link))
            return Failure{
                message(RV_TEXT("ProjectFile", "логическое условие x%1 ссылается на несуществующую связь %2."), c + 1,
                        lc.link)};
        // -1 is accepted as no register. The upper bound is the capacity of the table, not the
        // number of registers in the file.
        if (lc.registerIndex < -1 || lc.registerIndex >= kRegisterCapacity)
            return Failure{
                message(RV_TEXT("ProjectFile", "логическое условие x%1 проверяет несуществующий регистр %2."), c + 1,
                        lc.registerIndex)};
    }
    return {};
}

Status checkTraceReferences(const ProjectImage& p) {
    for (int t = 0; t < p.traceCount; ++t) {
        const DiagramTrace& tr = p.traces[t].trace;
        const int which = t + 1;
        switch (tr.kind) {
            case TraceLink:
                // A trace of a link needs a real one: unlike a pin it has no unconnected value, so
                // -1 is refused here. The element field is not looked at for this kind.
                if (tr.index < 0 || tr.index >= p.linkCount)
                    return Failure{
                        message(RV_TEXT("ProjectFile", "временная диаграмма %1 ссылается на несуществующую связь %2."),
                                which, tr.index)};
                break;
            case TraceElementInput:
            case TraceElementOutput:
                if (tr.element < 0 || tr.element >= p.elementCount)
                    return Failure{message(
                        RV_TEXT("ProjectFile", "временная диаграмма %1 ссылается на несуществующий элемент D%2."),
                        which, tr.element + 1)};
                // The pin is held against the fixed number of slots and not against the pins the
                // element's type uses, the same bound addTrace applies.
                if (tr.index < 0 || tr.index >= kMaxPins)
                    return Failure{
                        message(RV_TEXT("ProjectFile",
                                        "временная диаграмма %1 ссылается на несуществующий вывод %2 элемента D%3."),
                                which, tr.index + 1, tr.element + 1)};
                break;
            default:
                return Failure{message(RV_TEXT("ProjectFile", "временная диаграмма %1 имеет неизвестный вид %2."),
                                       which, tr.kind)};
        }
    }
    return {};
}

// Binds every element to the library entry of its type name. A name the library lacks keeps the
// stored index aside and is listed once per (name, index) with its elements: whether the stored
// index may stand in is the caller's decision.
void bindElementTypes(const ProjectState& state, ProjectImage& p) {
    for (int e = 0; e < p.elementCount; ++e) {
        const CircuitElement& el = p.elements[e];
        // The name decides, not the stored index: if an element was stored with index 7 and its
        // name now stands at 12, it is bound to 12.
        const int found = findLibraryEntry(state, el.typeName.str());
        if (found >= 0) {
            p.boundLibraryIndex[e] = static_cast<std::int16_t>(found);
            continue;
        }
        // Provisional: this index reaches the state only if decodeProject is called with
        // TakeStoredIndex and every missing type has an entry at its index.
        p.boundLibraryIndex[e] = el.libraryIndex;
        const std::string name = el.typeName.str();
        // The index is part of the key because it selects the replacement: elements of one name
        // stored with indices 3 and 5 give two entries, each with its own replacement.
        auto same = [&](const MissingElementType& m) { return m.typeName == name && m.storedIndex == el.libraryIndex; };
        auto it = std::find_if(p.missingTypes.begin(), p.missingTypes.end(), same);
        if (it == p.missingTypes.end()) {
            MissingElementType m;
            m.typeName = name;
            m.storedIndex = el.libraryIndex;
            // For an index outside the library the replacement stays empty, and
            // missingTypesReplaceable then returns false for the whole list.
            if (el.libraryIndex >= 0 && el.libraryIndex < state.libraryCount)
                m.replacement = state.library[el.libraryIndex].name.str();
            p.missingTypes.push_back(std::move(m));
            // push_back may move the vector's storage, which would leave the earlier iterator
            // dangling, so it is taken anew.
            it = std::prev(p.missingTypes.end());
        }
        it->elements.push_back(e);
    }
}

// A link has one source: the editor refuses a second output on it, and two outputs that both
// drive it would fight at every iteration, which a run could only report as not settling. The
// pins that count are those of the elements' bound entries, as the engine drives them.
Status checkLinkDrivers(const ProjectState& state, const ProjectImage& p) {
    // One slot per link, empty until an output claims it. The first claimant is kept so that the
    // message can name both outputs.
    std::array<std::optional<std::pair<int, int>>, kLinkCapacity> driver{};  // (element, pin)
    for (int e = 0; e < p.elementCount; ++e) {
        const std::int16_t bound = p.boundLibraryIndex[e];
        // Without a library entry there is no pin count to go by, so the element is passed over.
        // Its type is then listed with no replacement, and decodeProject refuses the file for
        // that.
        if (bound < 0 || bound >= state.libraryCount) continue;
        const int outputs = state.library[bound].usedOutputCount();
        for (int k = 0; k < outputs; ++k) {
            const std::int16_t link = p.elements[e].outputLinks[k];
            if (link < 0) continue;
            // checkElementLinks has already held the link below linkCount, so it is a valid index
            // into the array.
            auto& first = driver[static_cast<std::size_t>(link)];
            if (!first) {
                first = std::pair{e, k};
                continue;
            }
            // Two outputs of the same element on one link end here as well: the message then names
            // that element twice with different pins.
            return Failure{message(RV_TEXT("ProjectFile",
                                           "связь %1 подключена к двум выходам: D%2 (выход %3) и D%4 "
                                           "(выход %5); у связи может быть только один источник."),
                                   quotedName(p.links[link].name.str()), first->first + 1, first->second + 1, e + 1,
                                   k + 1)};
        }
    }
    return {};
}

// Every stored index points into its table, then the elements are bound to their types.
Status checkReferences(const ProjectState& state, ProjectImage& p) {
    // The first failure ends the checks. They run before the binding because checkLinkDrivers uses
    // link numbers as array indices.
    for (auto check : {checkElementLinks, checkDatapathReferences, checkTraceReferences})
        if (Status checked = check(p); !checked) return checked;
    // Has to precede checkLinkDrivers, which takes each element's output count from the entry
    // bound here.
    bindElementTypes(state, p);
    return checkLinkDrivers(state, p);
}

// The image read, checked and its elements bound to the library's entries.
Result<std::unique_ptr<ProjectImage>> checkedImage(const ProjectState& state, std::span<const std::uint8_t> bytes) {
    auto image = std::make_unique<ProjectImage>();  // about 90 KB: not on the stack
    if (const Status read = readImage(bytes, *image); !read) return refuse(read.message());
    if (const Status checked = checkReferences(state, *image); !checked) return refuse(checked.message());
    // Missing types are no failure at this point. They travel in the image, and each caller
    // decides what they mean.
    return image;
}

Message missingTypesRefusal(const std::vector<MissingElementType>& missing) {
    std::vector<Message> described;
    described.reserve(missing.size());
    for (const MissingElementType& m : missing) described.push_back(describeMissingType(m));
    const Message list = Message::list(std::move(described), "; ");
    return missing.size() == 1
               ? message(RV_TEXT("ProjectFile", "в библиотеке элементов нет типа, который использует проект: %1."),
                         list)
               : message(RV_TEXT("ProjectFile", "в библиотеке элементов нет типов, которые использует проект: %1."),
                         list);
}

}  // namespace

Message describeMissingType(const MissingElementType& missing) {
    std::string named;
    for (std::size_t k = 0; k < missing.elements.size() && k < kElementsNamedPerType; ++k)
        named += (k == 0 ? "D" : ", D") + num(missing.elements[k] + 1);
    Message elements = Message::plain(named);
    // With the 13 elements D1 to D13 the text names D1 to D10 and then gives the number of the
    // others, 3.
    if (missing.elements.size() > kElementsNamedPerType)
        elements =
            message(RV_TEXT("ProjectFile", "%1 и ещё %2"), elements, missing.elements.size() - kElementsNamedPerType);
    const std::string type = quotedName(missing.typeName);
    const bool one = missing.elements.size() == 1;
    if (!missing.replacement)
        return one ? message(
                         RV_TEXT("ProjectFile", "тип %1 (элемент %2): по сохранённому номеру в библиотеке ничего нет"),
                         type, elements)
                   : message(
                         RV_TEXT("ProjectFile", "тип %1 (элементы %2): по сохранённому номеру в библиотеке ничего нет"),
                         type, elements);
    const std::string instead = quotedName(*missing.replacement);
    return one ? message(RV_TEXT("ProjectFile", "тип %1 (элемент %2): по сохранённому номеру это теперь %3"), type,
                         elements, instead)
               : message(RV_TEXT("ProjectFile", "тип %1 (элементы %2): по сохранённому номеру это теперь %3"), type,
                         elements, instead);
}

// Also true for an empty list; decodeProject tests for that case first.
bool missingTypesReplaceable(const std::vector<MissingElementType>& missing) {
    return std::all_of(missing.begin(), missing.end(),
                       [](const MissingElementType& m) { return m.replacement.has_value(); });
}

namespace {

// The trace as the file holds it: its ring of samples from the oldest on.
DiagramTraceRecord oldestFirst(const ProjectState& state, int trace) {
    DiagramTraceRecord t{state.traces[static_cast<std::size_t>(trace)], {}};
    // The start of the ring is not written to the file. Because the samples go out by age,
    // decodeProject can set sampleStart to 0 whatever it was at the time of saving.
    for (int j = 0; j < kSampleCapacity; ++j) t.samples[static_cast<std::size_t>(j)] = traceSample(state, trace, j);
    return t;
}

}  // namespace

std::vector<std::uint8_t> encodeProject(ProjectState& state) {
    ByteWriter out;
    // The counts and tables have to follow the order in which readImage takes them, since the file
    // holds no marks between tables.
    out.i16(static_cast<std::int16_t>(links(state).size()));
    out.i16(static_cast<std::int16_t>(elements(state).size()));
    out.i16(static_cast<std::int16_t>(traces(state).size()));
    out.u8(static_cast<std::uint8_t>(registers(state).size()));
    out.u8(static_cast<std::uint8_t>(microOperations(state).size()));
    out.u8(static_cast<std::uint8_t>(logicConditions(state).size()));
    for (const Link& l : links(state)) writeLink(out, l);
    for (CircuitElement& e : elements(state)) {
        // An element whose index lies outside the library keeps the type name it already has, so
        // that a later read can still look for it by name.
        if (e.libraryIndex >= 0 && e.libraryIndex < state.libraryCount)
            copyName(e.typeName, state.library[e.libraryIndex].name);
        writeCircuitElement(out, e);
    }
    for (int t = 0; t < std::ssize(traces(state)); ++t) writeDiagramTrace(out, oldestFirst(state, t));
    for (const DatapathRegister& r : registers(state)) writeDatapathRegister(out, r);
    for (const MicroOperation& m : microOperations(state)) writeMicroOperation(out, m);
    for (const LogicCondition& c : logicConditions(state)) writeLogicCondition(out, c);
    // The last byte of the image, counted by the + 1 in projectImageLength.
    out.u8(state.automatonType);
    return out.take();
}

std::vector<MissingElementType> missingElementTypes(const ProjectState& state, std::span<const std::uint8_t> bytes) {
    // Not const, so that the list can be moved out of the image before the image is freed.
    Result<std::unique_ptr<ProjectImage>> checked = checkedImage(state, bytes);
    // The reason for the refusal is dropped here; decodeProject called with the same state and
    // bytes returns it.
    if (!checked) return {};
    return std::move((*checked)->missingTypes);
}

Status decodeProject(ProjectState& state, std::span<const std::uint8_t> bytes, MissingTypes missingTypes) {
    const Result<std::unique_ptr<ProjectImage>> checked = checkedImage(state, bytes);
    if (!checked) return checked.failure();
    const ProjectImage& p = **checked;
    // Agreeing to TakeStoredIndex is not enough by itself: a single type with no entry at its
    // stored index refuses the whole file.
    if (!p.missingTypes.empty() && (missingTypes == MissingTypes::Refuse || !missingTypesReplaceable(p.missingTypes)))
        return refuse(missingTypesRefusal(p.missingTypes));

    // The last refusal lies above, so the state is written only for an accepted image. Rows past
    // the new counts keep their old content; the counts alone say what is in use.
    state.linkCount = static_cast<std::int16_t>(p.linkCount);
    state.elementCount = static_cast<std::int16_t>(p.elementCount);
    state.traceCount = static_cast<std::int16_t>(p.traceCount);
    state.registerCount = static_cast<std::uint8_t>(p.registerCount);
    state.microOperationCount = static_cast<std::uint8_t>(p.microOperationCount);
    state.logicConditionCount = static_cast<std::uint8_t>(p.logicConditionCount);
    std::copy_n(p.links.begin(), p.linkCount, state.links.begin());
    for (int e = 0; e < p.elementCount; ++e) {
        state.elements[e] = p.elements[e];
        // Replaces the stored index by the bound one. typeName stays as the file had it until
        // encodeProject next refreshes it, so saving after a replacement writes the name of the
        // replacement.
        state.elements[e].libraryIndex = p.boundLibraryIndex[e];
    }
    state.sampleStart = 0;  // the file holds them oldest first
    for (int t = 0; t < p.traceCount; ++t) {
        state.traces[static_cast<std::size_t>(t)] = p.traces[t].trace;
        for (int j = 0; j < kSampleCapacity; ++j) setTraceSample(state, t, j, p.traces[t].samples[j]);
    }
    std::copy_n(p.registers.begin(), p.registerCount, state.registers.begin());
    std::copy_n(p.microOperations.begin(), p.microOperationCount, state.microOperations.begin());
    std::copy_n(p.logicConditions.begin(), p.logicConditionCount, state.logicConditions.begin());
    state.automatonType = p.automatonType;
    return {};
}

Status saveProjectFile(ProjectState& state, const std::filesystem::path& file) {
    // The whole image is built in memory before the file is touched. The elements' type names are
    // refreshed in the state even if the write then fails.
    const std::vector<std::uint8_t> bytes = encodeProject(state);
    return writeFileAtomically(file, bytes);
}

Result<FileContents> readProjectFile(const std::filesystem::path& file) {
    return readFileBounded(file, kLargestProjectFile);
}

Status openProjectFile(ProjectState& state, const std::filesystem::path& file, MissingTypes missingTypes) {
    const Result<FileContents> read = readProjectFile(file);
    // A failure to read is passed on as it is; the "project not opened" frame is added only to
    // problems with the content.
    if (!read) return read.failure();
    return decodeProject(state, read->bytes, missingTypes);
}
