// Preloaded into the program by a test: the first AF_UNIX socket bound gets
// SIGTERM the moment bind returns, as when a signal is sent as soon as the
// socket file appears.
#include <csignal>
#include <dlfcn.h>
#include <sys/socket.h>

extern "C" __attribute__((visibility("default"))) int bind(int fd, const sockaddr* address, socklen_t length)
{
    using Bind = int (*)(int, const sockaddr*, socklen_t);
    static const auto realBind = reinterpret_cast<Bind>(dlsym(RTLD_NEXT, "bind"));
    static bool signalled = false;
    const int result = realBind(fd, address, length);
    if (result == 0 && address != nullptr && address->sa_family == AF_UNIX && !signalled) {
        signalled = true;
        std::raise(SIGTERM);
    }
    return result;
}
