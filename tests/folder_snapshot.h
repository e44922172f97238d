// What a folder holds, name for name and byte for byte, with the modification time of each file
// and of the folder itself (".", which changes when a name comes or goes, however briefly), and
// what changed in it since: a name added, removed, or written (even with the same bytes).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

struct FileState {
    std::string bytes;
    std::filesystem::file_time_type modified;
};

using FolderSnapshot = std::map<std::string, FileState>;

inline FolderSnapshot SnapshotOf(const std::filesystem::path& folder)
{
    std::error_code error;
    FolderSnapshot snapshot = {{".", {"", std::filesystem::last_write_time(folder, error)}}};
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        FileState& state = snapshot[entry.path().filename().string()];
        state.modified = entry.last_write_time(error);
        if (entry.is_regular_file(error)) {
            std::ifstream file(entry.path(), std::ios::binary);
            state.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    return snapshot;
}

// One line per name that was added, removed or written since `before`; none when the folder is
// as it was.
inline std::vector<std::string> ChangesSince(const FolderSnapshot& before, const std::filesystem::path& folder)
{
    const FolderSnapshot after = SnapshotOf(folder);
    std::vector<std::string> changes;
    for (const auto& [name, state] : after) {
        const auto earlier = before.find(name);
        if (earlier == before.end()) {
            changes.push_back("added " + name);
        } else if (earlier->second.bytes != state.bytes) {
            changes.push_back("changed " + name);
        } else if (earlier->second.modified != state.modified) {
            changes.push_back("rewritten " + name);
        }
    }
    for (const auto& [name, state] : before) {
        if (after.count(name) == 0) {
            changes.push_back("removed " + name);
        }
    }
    return changes;
}
