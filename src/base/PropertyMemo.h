#pragma once
// The last two answers of a property function, for a solve that asks the same
// questions again and again (the saturation pressure at the evaporating
// temperature in every compressor and coil evaluation of a balance).

#include <array>
#include <bit>
#include <cstdint>

namespace pelkaron {

/// Remembers the answers for the two argument lists used most recently.
/// Arguments compare bit for bit, so a remembered answer is exactly the one a
/// new computation would give (a NaN argument is remembered too: the answer is
/// whatever the computation gave). Keys: N doubles; answers: Value (a double,
/// or a small record when the caller needs more than the number).
template <int N, class Value = double>
class PropertyMemo {
public:
    using Key = std::array<double, N>;

    /// The answer for key: remembered, or compute(key) remembered in place of
    /// the one used less recently.
    template <class Compute>
    const Value& Get(const Key& key, Compute&& compute)
    {
        const Bits bits = ToBits(key);
        for (int slot = 0; slot < 2; ++slot) {
            if (valid_[slot] && bits_[slot] == bits) {
                recent_ = slot;
                return value_[slot];
            }
        }
        const int slot = 1 - recent_;
        value_[slot] = compute(key);
        bits_[slot] = bits;
        valid_[slot] = true;
        recent_ = slot;
        return value_[slot];
    }

    /// Forgets every answer (the function now answers differently).
    void Clear() { valid_ = {false, false}; }

private:
    using Bits = std::array<std::uint64_t, N>;
    static Bits ToBits(const Key& key)
    {
        Bits bits;
        for (int i = 0; i < N; ++i)
            bits[i] = std::bit_cast<std::uint64_t>(key[i]);
        return bits;
    }

    std::array<Bits, 2> bits_{};
    std::array<Value, 2> value_{};
    std::array<bool, 2> valid_{false, false};
    int recent_ = 1;
};

} // namespace pelkaron
