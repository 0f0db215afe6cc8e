#include "automation_channel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gearspan::ui {

namespace {

constexpr qsizetype FrameHeaderSize = 8;

bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

bool PeerIsSameUser(const QLocalSocket* socket)
{
    struct ucred peer {};
    socklen_t length = sizeof peer;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
           peer.uid == ::getuid();
}

}  // namespace

AutomationChannel::AutomationChannel(const QString& programFolder, QObject* parent)
    : QObject(parent),
      libraryPath_(QDir(QFileInfo(programFolder).absoluteFilePath()).filePath(QLatin1String(LibraryFileName))),
      server_(new QLocalServer(this))
{
    connect(server_, &QLocalServer::newConnection, this, &AutomationChannel::Accept);
}

AutomationChannel::~AutomationChannel()
{
    // The library stays loaded: what it registered may outlive this channel.
    server_->close();
}

QString AutomationChannel::PrivateRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    const QByteArray own = "/tmp/gearspan-" + QByteArray::number(::getuid());
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

QString AutomationChannel::DefaultSocketPath()
{
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/gearspan-%1.automation").arg(::getpid());
}

bool AutomationChannel::Listen(const QString& socketPath)
{
    QLocalServer::removeServer(socketPath);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    return server_->listen(socketPath);
}

void AutomationChannel::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrames(socket); });
        ReadFrames(socket);
    }
}

void AutomationChannel::ReadFrames(QLocalSocket* socket)
{
    while (socket->bytesAvailable() >= FrameHeaderSize) {
        char header[FrameHeaderSize];
        socket->peek(header, FrameHeaderSize);
        const std::uint32_t value = qFromLittleEndian<std::uint32_t>(header);
        const std::uint32_t size = qFromLittleEndian<std::uint32_t>(header + 4);
        if (size > MaxDataSize) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (socket->bytesAvailable() < FrameHeaderSize + static_cast<qint64>(size))
            return;  // wait for the rest of the frame
        socket->skip(FrameHeaderSize);
        const QByteArray data = socket->read(size);
        char reply[4];
        qToLittleEndian<std::uint32_t>(Answer(value, data), reply);
        socket->write(reply, sizeof reply);
        socket->flush();
    }
}

std::uint32_t AutomationChannel::Answer(std::uint32_t value, const QByteArray& data)
{
    if (value != LoadLibraryMessage)
        return 0;
    if (library_ != nullptr)
        return 0;
    return LoadLibrary(data);
}

std::uint32_t AutomationChannel::LoadLibrary(const QByteArray& data)
{
    const QByteArray path = QFile::encodeName(libraryPath_);
    if (::access(path.constData(), R_OK) != 0)
        return static_cast<std::uint32_t>(errno != 0 ? errno : ENOENT);
    void* library = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        std::fprintf(stderr, "gearspan: %s\n", reason != nullptr ? reason : "cannot load the automation library");
        return ENOEXEC;
    }
    library_ = library;
    using RegisterAutomationEntry = int (*)(std::uint32_t size, const void* data);
    if (auto entry = reinterpret_cast<RegisterAutomationEntry>(::dlsym(library_, "RegisterAutomation")))
        entry(static_cast<std::uint32_t>(data.size()), data.constData());
    return 0;
}

}  // namespace gearspan::ui
