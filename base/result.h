// SPDX-License-Identifier: GPL-2.0-or-later
// The error idiom of new code: a function that can fail returns a Result, the value or the
// reason there is none ("M21: unknown size"), and the caller says it where the user sees it.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

// Why something failed, as it converts to a Result of any type: return Failure{"why"};
struct Failure {
    std::string reason;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Implicit, so that a function returns its value or a Failure as it is.
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return value_.has_value(); }

    // The value; only of a Result that holds one.
    const T& operator*() const& {
        assert(value_);
        return *value_;
    }
    T& operator*() & {
        assert(value_);
        return *value_;
    }
    T&& operator*() && {
        assert(value_);
        return std::move(*value_);
    }
    const T* operator->() const { return &**this; }
    T* operator->() { return &**this; }

    // Why there is no value; empty when there is one.
    const std::string& Reason() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

// The Result of a step that gives nothing back: return Done{}; or return Failure{"why"};
struct Done {};
using Status = Result<Done>;
