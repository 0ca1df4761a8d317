#pragma once
// A text for the user that the core composes: a Russian template, marked for the translation
// tools, with its arguments, which are messages of their own or plain values (names, paths,
// numbers). The core never translates and keeps no translator: the window and the tools
// render a Message through the translator their main() owns; rendered without one it is the
// Russian source.
#include <concepts>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A translatable template: the context groups it in the translation file, the source is the
// Russian text with %1…%9 where the arguments go.
struct MessageTemplate {
    const char* context;
    const char* source;
};

// Marks a template where it is written; the translation update reads RV_TEXT as
// QT_TRANSLATE_NOOP, so every template lands in the translation file with its context.
#define RV_TEXT(context, source) (::MessageTemplate{context, source})

// A template's translation, or an empty string when there is none (the source is used then).
using Translator = std::function<std::string(const char* context, const char* source)>;

class Message {
public:
    Message() = default;  // empty: nothing to say
    Message(MessageTemplate t)
        : context_(t.context), source_(t.source) {}  // NOLINT: a template with no arguments is a message

    // A value shown as it is (a name, a path, a number, a system's own wording).
    static Message plain(std::string utf8);
    // Messages joined into one text: "%1 %2" and the like, nothing to translate.
    static Message joined(const char* layout, std::vector<Message> parts);
    // The items one after another with the separator between them ("D3, D7").
    static Message list(std::vector<Message> items, const char* separator = ", ");

    bool empty() const { return source_ == nullptr && separator_ == nullptr && plain_.empty(); }
    // The Russian text.
    std::string str() const;
    // Translated where the translator knows the template; its arguments likewise.
    std::string str(const Translator& translate) const;

    // Appends an argument for the next %n.
    Message& arg(Message a) {
        args_.push_back(std::move(a));
        return *this;
    }

private:
    const char* context_ = nullptr;  // null with a source: a layout, not translated
    const char* source_ = nullptr;   // null: plain_ is the text, or args_ joined by separator_
    const char* separator_ = nullptr;
    std::string plain_;
    std::vector<Message> args_;
};

namespace message_detail {
inline Message argument(Message m) { return m; }
inline Message argument(MessageTemplate t) { return Message(t); }
inline Message argument(std::string s) { return Message::plain(std::move(s)); }
inline Message argument(std::string_view s) { return Message::plain(std::string(s)); }
inline Message argument(const char* s) { return Message::plain(s); }
template <std::integral N>
Message argument(N n) {
    return Message::plain(std::to_string(n));
}
}  // namespace message_detail

// The template with its arguments in order: messages, strings (shown as they are) or integers.
template <class... Args>
Message message(MessageTemplate t, Args&&... args) {
    Message m(t);
    (m.arg(message_detail::argument(std::forward<Args>(args))), ...);
    return m;
}

// A message equals a string when its Russian text is that string.
inline bool operator==(const Message& m, std::string_view russian) { return m.str() == russian; }

// Google Test prints a Message as its Russian text.
inline void PrintTo(const Message& m, std::ostream* os) { *os << '"' << m.str() << '"'; }
