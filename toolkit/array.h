// SPDX-License-Identifier: GPL-2.0-or-later
// A growable array of values in the manner of the container library's vector array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class TArrayAsVector {
public:
    // Room for upper - lower + 1 default-constructed items; delta is the least growth step.
    TArrayAsVector(int upper, int lower, int delta)
        : slots_(static_cast<std::size_t>(std::max(upper - lower + 1, 0))),
          delta_(static_cast<std::size_t>(std::max(delta, 1))) {}

    // Copies item into the next slot, growing the storage when it is full.
    void Add(const T& item) {
        if (count_ == slots_.size()) Grow();
        slots_[count_++] = item;
    }
    void Add(T&& item) {
        if (count_ == slots_.size()) Grow();
        slots_[count_++] = std::move(item);
    }

    // Counts the next slot as added and gives it to be filled in place, so that an item made
    // once a record need not be built elsewhere and moved in.
    T& AddSlot() {
        if (count_ == slots_.size()) Grow();
        return slots_[count_++];
    }

    std::size_t GetItemsInContainer() const { return count_; }

    // Visits items 0 to count - 1 in order.
    void ForEach(void (*f)(T&, void*), void* arg) {
        for (std::size_t i = 0; i < count_; ++i) f(slots_[i], arg);
    }

    // Empties the array; the slots stay allocated and later additions overwrite them.
    void Flush() { count_ = 0; }

    T& operator[](std::size_t index) { return slots_[index]; }
    const T& operator[](std::size_t index) const { return slots_[index]; }

private:
    // Growing by a fixed fraction of the size keeps a run of additions linear in time.
    void Grow() {
        const std::size_t step = std::max(delta_, slots_.size() / 2);
        slots_.reserve(slots_.size() + step);
        slots_.resize(slots_.size() + step);
    }

    std::vector<T> slots_;
    std::size_t count_ = 0;
    std::size_t delta_;
};
