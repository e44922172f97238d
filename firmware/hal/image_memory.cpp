// The images of a run that writes no file, by name.
#include "hal/image_memory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps a byte copy of each stored image in a map keyed by image name, from which loads copy back;
// Load and Store don't check the in-use flag themselves.
constexpr uint8_t kErased = 0xFF;

bool in_use = false;
std::map<std::string, std::vector<uint8_t>> held;

}  // namespace

void IMAGEMEMORY_Begin()
{
    held.clear();
    in_use = true;
}

void IMAGEMEMORY_End()
{
    held.clear();
    in_use = false;
}

bool IMAGEMEMORY_InUse()
{
    return in_use;
}

void IMAGEMEMORY_Load(const ImageFile& image)
{
    const auto found = held.find(image.name);
    if (found == held.end()) {
        // Filling adds no map entry, so the name counts as not held until its first store.
        std::memset(image.memory, kErased, image.size);
    } else {
        std::copy(found->second.begin(), found->second.end(), image.memory);
    }
}

void IMAGEMEMORY_Store(const ImageFile& image)
{
    // Creates the entry on a name's first store; later stores replace its whole contents, length
    // included.
    held[image.name].assign(image.memory, image.memory + image.size);
}
