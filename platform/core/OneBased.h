// Fixed arrays indexed from 1, the way the model's tables and state vectors are numbered.
#pragma once

#include <array>
#include <cstddef>

template <typename T, int N>
struct OneBased {
    std::array<T, N> items{};

    T& operator[](int i) { return items[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](int i) const { return items[static_cast<std::size_t>(i - 1)]; }
    static constexpr int size() { return N; }
    T* data() { return items.data(); }
    const T* data() const { return items.data(); }
    void fill(const T& value) { items.fill(value); }
    bool operator==(const OneBased&) const = default;
};
