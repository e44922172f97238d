// The check objects of one check module: constructed together by the module's initialiser,
// in the order given (each enrols itself), and destroyed by its exit function in reverse.
#pragma once

#include <memory>
#include <tuple>
#include <utility>

template <class... Checks>
class CheckSet {
public:
    void Construct()
    {
        std::apply([](auto&... check) { ((check = std::make_unique<Checks>()), ...); }, checks);
    }

    void Destroy() { DestroyReversed(std::index_sequence_for<Checks...>{}); }

private:
    template <std::size_t... I>
    void DestroyReversed(std::index_sequence<I...>)
    {
        (std::get<sizeof...(Checks) - 1 - I>(checks).reset(), ...);
    }

    std::tuple<std::unique_ptr<Checks>...> checks;
};
