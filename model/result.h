#pragma once
// How the core reports failure: a function gives back its value, or a message for the user
// saying why there is none (complete: it names the file and the reason; a translatable
// Message, model/message.h). A result tests as a bool. The tools print the message through
// their translation; the window code shows it through reportFailure (platform/failure_box.h),
// the one place where a failure becomes a message box.
//
//     Result<FileContents> read = readFileBounded(file, limit);
//     if (!read) return read.failure();
//     use(read->bytes);
#include <optional>
#include <system_error>
#include <utility>

#include "model/message.h"

// What a function that returns any Result gives back when it fails:
// `return Failure{message(RV_TEXT("Context", "… %1 …"), name)};`.
// `cause` is set only where a caller has to tell one failure from another (a file that is not
// there at all); the message alone is what the user reads.
struct Failure {
    Message message;
    std::error_code cause{};
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only of a result that is ok.
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

    // Empty for a result that is ok.
    const Message& message() const { return failure_.message; }
    const std::error_code& cause() const { return failure_.cause; }
    const Failure& failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_;
};

// Success without a value, or a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), failure_(std::move(failure)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const Message& message() const { return failure_.message; }
    const std::error_code& cause() const { return failure_.cause; }
    const Failure& failure() const { return failure_; }

private:
    bool ok_ = true;
    Failure failure_;
};

using Status = Result<void>;
