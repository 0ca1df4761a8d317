/*
 * Renders a message, which may hold other messages as arguments, into one text by recursion. The
 * factories decide the form by which pointers they set: a separator makes a list, a source a
 * template or layout, neither a plain text. Without a translator the source text itself is used.
 */
#include "model/message.h"

namespace {

// The marks around names in messages («name», as quotedPath writes them) are the interface
// language's own, translated as texts are: “name” in English.
constexpr MessageTemplate kOpeningQuote = RV_TEXT("Quotes", "«");
constexpr MessageTemplate kClosingQuote = RV_TEXT("Quotes", "»");

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void translateQuotes(std::string& text, const Translator& translate) {
    for (const MessageTemplate& mark : {kOpeningQuote, kClosingQuote}) {
        if (text.find(mark.source) == std::string::npos) continue;
        const std::string local = translate(mark.context, mark.source);
        if (!local.empty() && local != mark.source) replaceAll(text, mark.source, local);
    }
}

}  // namespace

Message Message::plain(std::string utf8) {
    Message m;
    m.plain_ = std::move(utf8);
    return m;
}

Message Message::joined(const char* layout, std::vector<Message> parts) {
    Message m;
    // context_ stays null, which keeps str() from looking the layout up in the translator.
    m.source_ = layout;
    m.args_ = std::move(parts);
    return m;
}

Message Message::list(std::vector<Message> items, const char* separator) {
    Message m;
    // Only the pointer is kept, so the separator must outlive the message, as a string literal
    // does.
    m.separator_ = separator;
    m.args_ = std::move(items);
    return m;
}

std::string Message::str() const { return str(Translator()); }

std::string Message::str(const Translator& translate) const {
    // Tested first because a list has no source either and would otherwise come out as its empty
    // plain_.
    if (separator_ != nullptr) {
        std::string out;
        for (std::size_t i = 0; i < args_.size(); ++i) out += (i == 0 ? "" : separator_) + args_[i].str(translate);
        return out;
    }
    if (source_ == nullptr) return plain_;
    std::string pattern;
    if (context_ != nullptr && translate) pattern = translate(context_, source_);
    if (pattern.empty()) pattern = source_;
    // One pass from left to right, so an argument's own "%1" (a path may hold one) stays as it is.
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // "%1" takes args_[0], and "%12" is argument 1 followed by a "2". A number without an
            // argument, such as %3 with two arguments, stays in the text as written.
            if (n < args_.size()) {
                out += args_[n].str(translate);
                ++i;
                continue;
            }
        }
        out += c;
    }
    // Runs on the assembled text, so marks inside plain arguments are converted too, although a
    // plain message rendered alone keeps its marks.
    if (translate) translateQuotes(out, translate);
    return out;
}
