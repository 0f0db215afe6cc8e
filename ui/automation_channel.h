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
//
// The transport is a plain non-blocking AF_UNIX stream socket watched by
// QSocketNotifier, so that the program needs no network module: reading,
// answering and writing never wait for a peer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;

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

    // Listens on `socketPath`, accessible to the user only. A socket of
    // this user left at that path by an ended run is replaced; anything
    // else there makes Listen fail and is left alone. The socket file is
    // removed when the channel ends.
    bool Listen(const QString& socketPath);

    // The answer to one frame.
    std::uint32_t Answer(std::uint32_t value, const QByteArray& data);

    bool LibraryLoaded() const { return library_ != nullptr; }

    // Connections currently open; each is forgotten when its peer hangs up
    // or sends a malformed frame.
    std::size_t ConnectionCount() const { return connections_.size(); }

    // "<runtime folder>/gearspan-<pid>.automation" in the user's private
    // runtime folder; empty when there is none that is safe to use.
    static QString DefaultSocketPath();

    // $XDG_RUNTIME_DIR when it is a folder owned by the user with mode 0700,
    // else /tmp/gearspan-<uid>, created with mode 0700 and checked the same
    // way (a directory, not a link, owned by the user, no access for others).
    // Empty when neither qualifies.
    static QString PrivateRuntimeFolder();

private:
    struct Connection;

    void StopListening();
    void Accept();
    void Adopt(int fd);
    void Receive(Connection& connection);
    void Send(Connection& connection);
    bool WritePending(Connection& connection);
    bool AnswerCompleteFrames(Connection& connection);
    void Rearm(Connection& connection);
    void Forget(Connection& connection);
    std::uint32_t LoadLibrary(const QByteArray& data);

    QString libraryPath_;
    int listener_ = -1;
    QSocketNotifier* listenerNotifier_ = nullptr;
    QByteArray socketPath_;  // the file to remove when the channel ends
    std::uint64_t socketDevice_ = 0;
    std::uint64_t socketInode_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
    void* library_ = nullptr;
};

}  // namespace gearspan::ui
