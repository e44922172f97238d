// Distinct handlers without arguments that count their calls, for the handler tables.
#pragma once

#include <algorithm>
#include <iterator>

constexpr int kCountingHandlerCount = 16;
inline int handler_calls[kCountingHandlerCount];

template <int N>
void CountCall()
{
    ++handler_calls[N];
}

template <int... N>
constexpr void (*kCountingHandlerList[])() = {CountCall<N>...};
inline constexpr auto& counting_handlers = kCountingHandlerList<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>;

inline void ClearHandlerCalls()
{
    std::fill(std::begin(handler_calls), std::end(handler_calls), 0);
}
