#pragma once
// The last answers of a function, for a solve that asks the same questions
// again and again (the saturation pressure at the evaporating temperature in
// every compressor and coil evaluation of a balance, the coil's air-side
// coefficient for the same air, a grid row's ambient air in every column).

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace pelkaron {

/// Remembers the answers for the Slots (1 or 2) argument lists used most
/// recently. Arguments compare bit for bit, so a remembered answer is exactly
/// the one a new computation would give (a NaN argument is remembered too:
/// the answer is whatever the computation gave). Keys: N doubles; answers:
/// Value (a double, or a small record when the caller needs more than the
/// number).
template <int N, class Value = double, int Slots = 2>
class PropertyMemo {
    static_assert(Slots == 1 || Slots == 2, "a memo remembers one or two answers");

public:
    using Key = std::array<double, N>;

    /// The answer for key: remembered, or compute(key) remembered in place of
    /// the one used least recently.
    template <class Compute>
    const Value& Get(const Key& key, Compute&& compute)
    {
        if (const Value* known = Find(key))
            return *known;
        return Remember(key, compute(key));
    }

    /// The remembered answer for key, or nullptr. For a caller that decides
    /// after computing whether an answer may be remembered at all.
    const Value* Find(const Key& key)
    {
        const Bits bits = ToBits(key);
        for (int slot = 0; slot < Slots; ++slot) {
            if (valid_[slot] && bits_[slot] == bits) {
                recent_ = slot;
                return &value_[slot];
            }
        }
        return nullptr;
    }

    /// Remembers value as the answer for key, in place of the one used least
    /// recently; returns the remembered answer.
    const Value& Remember(const Key& key, Value value)
    {
        const int slot = Slots == 1 ? 0 : 1 - recent_;
        value_[slot] = std::move(value);
        bits_[slot] = ToBits(key);
        valid_[slot] = true;
        recent_ = slot;
        return value_[slot];
    }

    /// Forgets every answer (the function now answers differently).
    void Clear() { valid_.fill(false); }

private:
    using Bits = std::array<std::uint64_t, N>;
    static Bits ToBits(const Key& key)
    {
        Bits bits;
        for (int i = 0; i < N; ++i)
            bits[i] = std::bit_cast<std::uint64_t>(key[i]);
        return bits;
    }

    std::array<Bits, Slots> bits_{};
    std::array<Value, Slots> value_{};
    std::array<bool, Slots> valid_{};
    int recent_ = Slots - 1;
};

} // namespace pelkaron
