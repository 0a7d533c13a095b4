// SPDX-License-Identifier: GPL-2.0-or-later
// Response tables: {message, command id, handler} entries that a window class searches
// before handing the message on to its base class's table.
#pragma once

#include <functional>

#include "toolkit/messages.h"

// What a table entry answers to: a message and, for WM_COMMAND, a command id.
struct TEventKey {
    unsigned msg = 0;
    unsigned id = 0;
};

// Compares a table entry's key with the wanted one.
using TEqualOperator = bool (*)(const TEventKey& entry, const TEventKey& wanted);

// The usual comparison: same message, and the same command id for WM_COMMAND.
inline bool SameEvent(const TEventKey& entry, const TEventKey& wanted) {
    return entry.msg == wanted.msg && (entry.msg != WM_COMMAND || entry.id == wanted.id);
}

// A lookup request; a successful Find fills in the handler bound to the window.
struct TEventInfo {
    TEventKey key;
    std::function<void(const TMessage&)> handler;
};

// One entry of class T's table; a table ends with an all-zero entry.
template <class T>
struct TResponseTableEntry {
    unsigned msg = 0;
    unsigned id = 0;
    void (*dispatch)(T& window, const TMessage& message) = nullptr;
};

// Searches one class's table; on a match binds the handler to self.
template <class T>
bool SearchResponseTable(const TResponseTableEntry<T>* table, T& self, TEventInfo& info,
                         TEqualOperator equal) {
    for (const TResponseTableEntry<T>* e = table; e->dispatch; ++e) {
        if (equal(TEventKey{e->msg, e->id}, info.key)) {
            info.handler = [&self, dispatch = e->dispatch](const TMessage& m) {
                dispatch(self, m);
            };
            return true;
        }
    }
    return false;
}

// Adapters from a message to the handler signatures the tables use.
template <class T, void (T::*Handler)()>
void DispatchPlain(T& window, const TMessage&) {
    (window.*Handler)();
}

template <class T, void (T::*Handler)(unsigned)>
void DispatchTimer(T& window, const TMessage& message) {
    (window.*Handler)(message.id);
}

template <class T, void (T::*Handler)(unsigned, const TSize&)>
void DispatchSize(T& window, const TMessage& message) {
    (window.*Handler)(message.sizeType, message.size);
}

template <class T, void (T::*Handler)(unsigned, const TPoint&)>
void DispatchMouse(T& window, const TMessage& message) {
    (window.*Handler)(message.keys, message.point);
}

template <class T, void (T::*Handler)(unsigned, int, const TPoint&)>
void DispatchWheel(T& window, const TMessage& message) {
    (window.*Handler)(message.keys, message.delta, message.point);
}

// WM_KEYDOWN: the virtual key in the message's id.
template <class T, void (T::*Handler)(unsigned)>
void DispatchKey(T& window, const TMessage& message) {
    (window.*Handler)(message.id);
}
