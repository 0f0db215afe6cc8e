// The test-automation channel: a local socket on which another process of
// the same user can ask the program to load the automation library.
//
// Frames: a 4-byte little-endian message value, a 4-byte little-endian data
// size, then that many data bytes (at most MaxDataSize). Each frame is
// answered with a 4-byte little-endian result. A malformed or oversized frame
// closes the connection. Peers of another user are refused.
//
// The value LoadLibraryMessage loads "libvcltest3.so" from the program's own
// folder, by absolute path only, while it is not loaded yet: result 0 when it
// loads (the library is then held until the process ends and its entry
// `int RegisterAutomation(uint32_t size, const void* data)`, when present, is
// called with the frame's data), else an errno code (ENOENT when the file is
// missing, EACCES when unreadable, ENOEXEC when it does not load) and the
// next such frame tries again. Once it is loaded such frames get 0. Any other
// value is ignored: nothing happens and the result is 0, the default answer
// to a message nobody handles.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

class QLocalServer;
class QLocalSocket;

namespace gearspan::ui {

class AutomationChannel : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t LoadLibraryMessage = 0xDE534454u;
    static constexpr std::uint32_t MaxDataSize = 1u << 20;
    static constexpr const char* LibraryFileName = "libvcltest3.so";

    // `programFolder` is the folder of the running executable; the library
    // is only ever looked for there.
    explicit AutomationChannel(const QString& programFolder, QObject* parent = nullptr);
    ~AutomationChannel() override;

    // Listens on `socketPath`, accessible to the user only.
    bool Listen(const QString& socketPath);

    // The answer to one frame.
    std::uint32_t Answer(std::uint32_t value, const QByteArray& data);

    bool LibraryLoaded() const { return library_ != nullptr; }

    // "<runtime folder>/gearspan-<pid>.automation" in the user's private
    // runtime folder; empty when there is none that is safe to use.
    static QString DefaultSocketPath();

    // $XDG_RUNTIME_DIR when it is a folder owned by the user with mode 0700,
    // else /tmp/gearspan-<uid>, created with mode 0700 and checked the same
    // way (a directory, not a link, owned by the user, no access for others).
    // Empty when neither qualifies.
    static QString PrivateRuntimeFolder();

private:
    void Accept();
    void ReadFrames(QLocalSocket* socket);
    std::uint32_t LoadLibrary(const QByteArray& data);

    QString libraryPath_;
    QLocalServer* server_;
    void* library_ = nullptr;
};

}  // namespace gearspan::ui
