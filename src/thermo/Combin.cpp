/*
 * Keeps codes in most-recent-first order and a bit set holding the current pair.
 */
#include "thermo/Combin.h"

namespace pelkaron {

void TCombin::SetPair(char a, char b)
{
    pair_.reset();
    pair_.set(static_cast<unsigned char>(a));
    pair_.set(static_cast<unsigned char>(b));
}

bool TCombin::Edited(char code)
{
    const size_t at = order_.find(code);
    if (at != std::string::npos)
        order_.erase(at, 1);
    // Pairs are tried newest first, (0,1), (0,2), ..., (1,2); with none usable, the last pair
    // tried stays set.
    order_.insert(order_.begin(), code);
    for (size_t i = 0; i < order_.size(); ++i) {
        for (size_t j = i + 1; j < order_.size(); ++j) {
            SetPair(order_[i], order_[j]);
            if (PairUsable())
                return true;
        }
    }
    return false;
}

} // namespace pelkaron
