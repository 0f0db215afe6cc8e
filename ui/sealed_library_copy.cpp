#include "sealed_library_copy.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U  // Linux 6.3: the memory file may be mapped executable
#endif

namespace gearspan::ui {

namespace {

constexpr std::size_t CopyChunkSize = 64 * 1024;

#if __BYTE_ORDER == __LITTLE_ENDIAN
constexpr unsigned char NativeByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char NativeByteOrder = ELFDATA2MSB;
#endif
#if __ELF_NATIVE_CLASS == 64
constexpr unsigned char NativeClass = ELFCLASS64;
#else
constexpr unsigned char NativeClass = ELFCLASS32;
#endif

// Whether [offset, offset + length) lies within [0, size), without overflow.
bool RangeInside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return length <= size && offset <= size - length;
}

// A memory file that may hold code. Kernels before 6.3 know no MFD_EXEC;
// newer ones may be set to refuse executable memory files without it.
int CreateMemoryFile()
{
    const int fd = ::memfd_create("libvcltest3.so", MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    if (fd >= 0 || errno != EINVAL)
        return fd;
    return ::memfd_create("libvcltest3.so", MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

// Copies what `source` holds now, at most MaxLibraryCopyBytes + 1 bytes so
// that a file beyond the bound is noticed. False on a read or write error.
bool CopyFile(int source, int target, std::uint64_t& copied)
{
    unsigned char chunk[CopyChunkSize];
    copied = 0;
    while (copied <= MaxLibraryCopyBytes) {
        const ssize_t got = ::pread(source, chunk, sizeof chunk, static_cast<off_t>(copied));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(target, chunk + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            written += put;
        }
        copied += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Reads exactly `length` bytes at `offset`; false when the file ends first.
bool ReadExactly(int fd, void* into, std::size_t length, std::uint64_t offset)
{
    auto* bytes = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

bool ElfFileLiesInside(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        return false;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    ElfW(Ehdr) header;
    if (size < sizeof header || !ReadExactly(fd, &header, sizeof header, 0))
        return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != NativeClass ||
        header.e_ident[EI_DATA] != NativeByteOrder || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        header.e_phnum == PN_XNUM)
        return false;
    const std::uint64_t tableSize = std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
    if (!RangeInside(header.e_phoff, tableSize, size))
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadExactly(fd, segments.data(), tableSize, header.e_phoff))
        return false;
    for (const ElfW(Phdr) & segment : segments) {
        // The loader maps a loadable segment's file bytes and reads the
        // others' (dynamic section, notes) from the file or the mapping.
        if (!RangeInside(segment.p_offset, segment.p_filesz, size))
            return false;
        if (segment.p_type == PT_LOAD && segment.p_filesz > segment.p_memsz)
            return false;
    }
    return true;
}

LoadedLibrary LoadSealedCopy(int fd)
{
    const int copy = CreateMemoryFile();
    if (copy < 0)
        return {nullptr, std::string("cannot create a private copy: ") + std::strerror(errno)};
    std::uint64_t copiedBytes = 0;
    const bool copied = CopyFile(fd, copy, copiedBytes);
    const int copyError = errno;
    LoadedLibrary loaded;
    if (!copied) {
        loaded.reason = std::string("cannot copy the library: ") + std::strerror(copyError);
    } else if (copiedBytes > MaxLibraryCopyBytes) {
        loaded.reason = "the library is larger than 256 MiB";
    } else if (::fcntl(copy, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        loaded.reason = std::string("cannot seal the private copy: ") + std::strerror(errno);
    } else if (!ElfFileLiesInside(copy)) {
        loaded.reason = "not a shared library of this machine, or cut short";
    } else {
        // The loader reads the sealed copy; the checked bytes are the ones it
        // maps. It knows the objects it holds by the name they were opened
        // with: a descriptor number that an earlier load was named after
        // would give that library back, so the copy takes one no loaded
        // object is named after.
        std::vector<int> held{copy};
        std::string byDescriptor = "/proc/self/fd/" + std::to_string(copy);
        while (void* earlier = ::dlopen(byDescriptor.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(earlier);
            const int other = ::fcntl(held.back(), F_DUPFD_CLOEXEC, 0);
            if (other < 0) {
                byDescriptor.clear();
                break;
            }
            held.push_back(other);
            byDescriptor = "/proc/self/fd/" + std::to_string(other);
        }
        if (byDescriptor.empty())
            loaded.reason = std::string("no descriptor for the private copy: ") + std::strerror(errno);
        else
            loaded.handle = ::dlopen(byDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (loaded.handle == nullptr && loaded.reason.empty()) {
            const char* reason = ::dlerror();
            loaded.reason = reason != nullptr ? reason : "cannot load the automation library";
        }
        for (std::size_t i = 1; i < held.size(); ++i)
            ::close(held[i]);
    }
    ::close(copy);
    return loaded;
}

}  // namespace gearspan::ui
