// SPDX-License-Identifier: GPL-2.0-or-later
// The answers to recent queries, kept up to a number of bytes and dropped least recently used
// first. Safe to use from many threads.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

template <typename Value>
class ResultCache {
public:
    explicit ResultCache(size_t budget) : budget_(budget) {}

    std::shared_ptr<const Value> Find(const std::string& key) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return found->second->value;
    }

    // Keeps value under key unless it alone is over the budget.
    void Insert(const std::string& key, std::shared_ptr<const Value> value, size_t bytes) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (bytes > budget_ || index_.count(key)) return;
        order_.push_front(Entry{key, std::move(value), bytes});
        index_[key] = order_.begin();
        used_ += bytes;
        while (used_ > budget_) {
            used_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
    }

    size_t Used() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return used_;
    }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Value> value;
        size_t bytes;
    };
    std::mutex mutex_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
    size_t budget_;
    size_t used_ = 0;
};
