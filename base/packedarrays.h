/*
 * Copies several vectors into one block of bytes and hands each back as a Span. The constructor
 * records the element counts and fills the block in the order of Ts; span() finds an array again
 * by adding up the sizes of those before it. A Span owns nothing and is good only while the block
 * lives.
 */
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <vector>

namespace base {

// A run of elements in memory, for range-for.
template<typename T>
struct Span
{
    const T *first = nullptr;
    const T *last = nullptr;

    const T *begin() const { return first; }
    const T *end() const { return last; }
    const T *data() const { return first; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    bool empty() const { return first == last; }
    const T &operator[](std::size_t i) const { return first[i]; }
};

// Copies of arrays laid one after another in one allocation. A scanned file is held for the
// whole start-up, and with thousands of small files each allocation's own overhead weighs as
// much as what it holds.
template<typename... Ts>
class PackedArrays
{
    static_assert((std::is_trivially_copyable_v<Ts> && ...), "copied element by element, never destroyed");

public:
    template<std::size_t I>
    using Element = std::tuple_element_t<I, std::tuple<Ts...>>;

    PackedArrays() = default;
    // Counts are kept as int, so no array may have more elements than an int can hold.
    explicit PackedArrays(const std::vector<Ts> &...arrays)
        : m_sizes { static_cast<int>(arrays.size())... }
    {
        static_assert(alignmentsDecrease(), "each array starts aligned after the ones before it");
        const std::size_t bytes = (std::size_t(0) + ... + (arrays.size() * sizeof(Ts)));
        // With every array empty there is no block, and span() gives null pointers and a size of
        // 0.
        if (bytes == 0)
            return;
        m_bytes = std::make_unique<std::byte[]>(bytes);
        // The fold below runs left to right, each copy returning the end of its array, where the
        // next one begins.
        std::byte *next = m_bytes.get();
        ((next = reinterpret_cast<std::byte *>(std::uninitialized_copy(arrays.cbegin(), arrays.cend(), reinterpret_cast<Ts *>(next)))), ...);
    }

    template<std::size_t I>
    int size() const
    {
        return m_sizes[I];
    }
    template<std::size_t I>
    Span<Element<I>> span() const
    {
        const Element<I> *first = m_bytes ? std::launder(reinterpret_cast<const Element<I> *>(m_bytes.get() + offset<I>())) : nullptr;
        return { first, first + m_sizes[I] };
    }

private:
    // A type's size is a multiple of its alignment, so with alignments that never grow no padding
    // is needed: an 8-byte double and three 4-byte ints end at byte 20, where a char may follow. A
    // char placed first would leave an int at byte 1.
    static constexpr bool alignmentsDecrease()
    {
        constexpr std::array<std::size_t, sizeof...(Ts)> alignments { alignof(Ts)... };
        for (std::size_t i = 1; i < alignments.size(); ++i) {
            if (alignments[i] > alignments[i - 1])
                return false;
        }
        return true;
    }
    template<std::size_t I>
    std::size_t offset() const
    {
        constexpr std::array<std::size_t, sizeof...(Ts)> sizes { sizeof(Ts)... };
        std::size_t bytes = 0;
        // Must add up to the place where the constructor's copying put array I: counts 1 and 3 of
        // sizes 8 and 4 put array 2 at 8 + 12 = 20.
        for (std::size_t i = 0; i < I; ++i)
            bytes += static_cast<std::size_t>(m_sizes[i]) * sizes[i];
        return bytes;
    }

    std::array<int, sizeof...(Ts)> m_sizes {};
    std::unique_ptr<std::byte[]> m_bytes;
};

} // namespace base
