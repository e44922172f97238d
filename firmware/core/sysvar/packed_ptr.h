// A pointer to a value that may sit at any address, such as a member of the packed
// system-variable block: it reads through memcpy, so no misaligned load is ever made.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

template <class T>
class PackedPtr {
public:
    using Value = std::remove_const_t<T>;

    constexpr PackedPtr() = default;
    constexpr PackedPtr(std::nullptr_t) {}
    constexpr PackedPtr(T* address) : address(address) {}

    Value operator*() const
    {
        Value value;
        std::memcpy(&value, address, sizeof value);
        return value;
    }

    constexpr bool operator==(std::nullptr_t) const { return address == nullptr; }
    constexpr bool operator==(const PackedPtr&) const = default;

private:
    T* address = nullptr;
};
