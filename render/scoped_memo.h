// A small memo that lives while at least one scope is open on its thread:
// up to N entries, the oldest giving its place up to a new one when all are
// taken. Entries that own something release it when they are overwritten or
// when the last scope closes.
#pragma once
#include <utility>

template <typename Entry, int N>
struct ScopedMemo {
    int scopes = 0;
    int used = 0;
    int next = 0;
    Entry entries[N];

    bool Open() const { return scopes > 0; }
    bool Full() const { return used == N; }

    // The first entry `match` accepts, or null.
    template <typename Match>
    Entry* Find(Match match)
    {
        for (int i = 0; i < used; ++i)
            if (match(entries[i]))
                return &entries[i];
        return nullptr;
    }

    // Takes the entry in, in place of the oldest when full; returns where it went.
    Entry& Add(Entry&& entry)
    {
        Entry& slot = entries[next];
        slot = std::move(entry);
        next = (next + 1) % N;
        if (used < N)
            ++used;
        return slot;
    }

    void OpenScope() { ++scopes; }
    // Closes a scope; the last one empties the memo. True when it did.
    bool CloseScope()
    {
        if (--scopes > 0)
            return false;
        for (int i = 0; i < used; ++i)
            entries[i] = Entry();
        used = next = 0;
        return true;
    }
};
