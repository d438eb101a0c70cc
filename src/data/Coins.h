#pragma once
// Coin sums of the progress record. A balance never wraps: a sum past the
// 32-bit range stops at its end, so no stored oddity can turn into a fortune
// or a debt.

#include <climits>
#include <cstdint>

namespace Quellmarch {

inline int AddCoins(int balance, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace Quellmarch
