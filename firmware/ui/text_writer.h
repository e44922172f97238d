// A text written piece by piece into a caller's buffer, cut to the buffer's size and always
// terminated: what the menus use to build texts from parts of unknown length.
#pragma once

#include <cstdint>

class TextWriter {
public:
    TextWriter(char* destination, uint16_t size) : destination_(destination), size_(size) { Terminate(); }

    void Put(char c)
    {
        if (length_ + 1 < size_) {
            destination_[length_++] = c;
            Terminate();
        }
    }

    void Put(const char* text)
    {
        for (; *text != 0; ++text) {
            Put(*text);
        }
    }

private:
    void Terminate()
    {
        if (size_ > 0) {
            destination_[length_] = 0;
        }
    }

    char* destination_;
    uint16_t size_;
    uint16_t length_ = 0;
};
