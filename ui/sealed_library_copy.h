// A shared library loaded from a private copy that cannot change under the
// loader. The loader maps the file's segments straight into memory: a file
// that is cut short, or shrinks while it is mapped (a copy still being
// written, an editor saving over it), leaves pages past its end mapped, and
// touching them kills the process with SIGBUS. The copy is a sealed memory
// file, which nobody can shrink, grow or write; it is loaded only when its
// ELF header, its program headers and every segment lie inside it.
#pragma once

#include <cstdint>
#include <string>

namespace gearspan::ui {

// The most a library may hold: the copy lives in memory.
constexpr std::uint64_t MaxLibraryCopyBytes = 256u << 20;

struct LoadedLibrary {
    void* handle = nullptr;  // from dlopen, or null when it did not load
    std::string reason;      // why it did not load, for the log
};

// Copies the regular file open at `fd` into a sealed memory file and loads
// that with `dlopen(…, RTLD_NOW | RTLD_LOCAL)`. `fd` stays open.
LoadedLibrary LoadSealedCopy(int fd);

// Whether the file open at `fd` starts with an ELF header of this machine's
// class and byte order whose program header table and every segment's file
// bytes lie within the file as it is now.
bool ElfFileLiesInside(int fd);

}  // namespace gearspan::ui
