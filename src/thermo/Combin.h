#pragma once
// Which two of the properties a user edited define a state: the codes of the
// edited properties in the order they were edited, most recent first.

#include <bitset>
#include <string>
#include <utility>

namespace pelkaron {

/// An ordered string of one-letter property codes (most recently edited first)
/// and the set of codes of the pair under test. Derived classes say which pairs
/// are usable.
class TCombin {
public:
    virtual ~TCombin() = default;

    /// The codes in the order of editing, most recent first.
    const std::string& Order() const { return order_; }
    /// The pair found by the last search (or under test during it).
    const std::bitset<256>& Pair() const { return pair_; }
    /// True when code belongs to that pair.
    bool InPair(char code) const { return pair_.test(static_cast<unsigned char>(code)); }

protected:
    explicit TCombin(std::string order) : order_(std::move(order)) {}

    /// Whether the pair in Pair() is usable; records what it means.
    virtual bool PairUsable() = 0;

    /// Moves code to the front of the order, then tries the pairs: the first code
    /// with each later one, then the second with each later one, and so on. True
    /// when a usable pair was found (it is left in Pair()).
    bool Edited(char code);

    /// Sets the pair to the two codes.
    void SetPair(char a, char b);

private:
    std::string order_;
    std::bitset<256> pair_;
};

} // namespace pelkaron
