#pragma once

#include <QHashFunctions>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

// The positions of elements held in a random-access container, found by a key that each element
// holds (the data member key), in an open-addressed table at most half full: 8 to 16 bytes for
// each element, where a hash of nodes would take a node of 30 to 40 bytes and a bucket. Its hash
// is seeded as QHash's is, so that keys written to fall on one slot cannot make the search
// quadratic, and mixed before its top bits choose the slot: the low bits of qHash() follow those
// of the key, and inode numbers, for one, come in runs that share them.
//
// Positions are added, never removed one by one. The table refers to its container, which must
// outlive it, and is never copied: a copy would still refer to the container copied from.
template<typename Container, auto key>
class IndexTable
{
    using Element = std::decay_t<decltype(std::declval<const Container &>()[0])>;

public:
    using Key = std::decay_t<decltype(std::declval<const Element &>().*key)>;

    explicit IndexTable(const Container &elements)
        : m_elements(elements)
    {
    }
    Q_DISABLE_COPY_MOVE(IndexTable)

    // The position of the element whose key is wanted, or -1.
    int find(const Key &wanted) const
    {
        if (m_slots.empty())
            return -1;
        for (std::size_t slot = firstSlot(wanted);; slot = nextSlot(slot)) {
            const int position = m_slots[slot];
            if (position < 0 || keyAt(position) == wanted)
                return position;
        }
    }
    // Adds the element at position, whose key is not in the table yet.
    void insert(int position)
    {
        reserve(m_count + 1);
        place(position);
        ++m_count;
    }
    // Lets go of every position, keeping the room made for them.
    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), -1);
        m_count = 0;
    }
    // Makes room for count positions in all.
    void reserve(std::size_t count)
    {
        if (2 * count <= m_slots.size())
            return;
        std::size_t slots = 16;
        m_shift = 60;
        while (slots < 2 * count) {
            slots *= 2;
            --m_shift;
        }
        std::vector<int> old(slots, -1);
        m_slots.swap(old);
        for (const int position : old) {
            if (position >= 0)
                place(position);
        }
    }

private:
    // uint in Qt 5, size_t in Qt 6.
    using Hash = decltype(::qHash(quint64()));

    static Hash globalSeed()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
        return QHashSeed::globalSeed();
#else
        return static_cast<Hash>(qGlobalQHashSeed());
#endif
    }
    const Key &keyAt(int position) const { return m_elements[static_cast<typename Container::size_type>(position)].*key; }
    std::size_t firstSlot(const Key &wanted) const
    {
        // Fibonacci hashing: multiplied by 2^64 over the golden ratio.
        // Qt's own overloads, for pointers among them, beside those found by the key's type.
        using ::qHash;
        return static_cast<std::size_t>((static_cast<quint64>(qHash(wanted, m_seed)) * 0x9e3779b97f4a7c15u) >> m_shift);
    }
    std::size_t nextSlot(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
    void place(int position)
    {
        std::size_t slot = firstSlot(keyAt(position));
        while (m_slots[slot] >= 0)
            slot = nextSlot(slot);
        m_slots[slot] = position;
    }

    const Container &m_elements;
    const Hash m_seed = globalSeed();
    std::vector<int> m_slots;
    int m_shift = 64; // 64 less the bits of a slot's number
    std::size_t m_count = 0;
};

} // namespace base
