// The automation channel: loading the library from the program's own folder
// only, retrying after a failure, ignoring other messages, the frame format
// on the socket, and the private runtime folder.
#include "automation_channel.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

using gearspan::ui::AutomationChannel;

namespace {

constexpr std::uint32_t Load = AutomationChannel::LoadLibraryMessage;

QByteArray Frame(std::uint32_t value, const QByteArray& data, std::uint32_t size)
{
    char header[8];
    qToLittleEndian(value, header);
    qToLittleEndian(size, header + 4);
    return QByteArray(header, 8) + data;
}

// What the library's entry received, read from the loaded copy itself.
struct EntryCalls {
    int count = 0;
    QByteArray data;
};
EntryCalls CallsOfLibraryAt(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return {};
    auto calls = reinterpret_cast<int (*)()>(dlsym(handle, "AutomationCalls"));
    auto data = reinterpret_cast<const char* (*)(std::uint32_t*)>(dlsym(handle, "AutomationData"));
    std::uint32_t size = 0;
    const char* bytes = data(&size);
    EntryCalls result{calls(), QByteArray(bytes, static_cast<qsizetype>(size))};
    dlclose(handle);
    return result;
}

}  // namespace

class AutomationChannelTest : public QObject {
    Q_OBJECT

private slots:
    void loadsOnlyFromTheProgramFolderAndRetriesAfterAFailure()
    {
        QTemporaryDir programFolder;
        const QString target = programFolder.filePath(AutomationChannel::LibraryFileName);
        AutomationChannel channel(programFolder.path());

        // Other values are ignored.
        QCOMPARE(channel.Answer(0xDE534455u, "x"), 0u);
        QVERIFY(!channel.LibraryLoaded());

        // Missing: the error code, and the next message tries again.
        QCOMPARE(channel.Answer(Load, "first"), std::uint32_t(ENOENT));
        QVERIFY(!channel.LibraryLoaded());

        // Not a library: another error code, still not held.
        QFile junk(target);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a shared object");
        junk.close();
        QCOMPARE(channel.Answer(Load, "second"), std::uint32_t(ENOEXEC));
        QVERIFY(!channel.LibraryLoaded());
        QVERIFY(QFile::remove(target));

        QVERIFY(QFile::copy(QStringLiteral(AUTOMATION_LIBRARY), target));
        const QByteArray data("automation data\0with a zero byte", 32);
        QCOMPARE(channel.Answer(Load, data), 0u);
        QVERIFY(channel.LibraryLoaded());
        EntryCalls calls = CallsOfLibraryAt(target);
        QCOMPARE(calls.count, 1);
        QCOMPARE(calls.data, data);

        // Once loaded, further messages get 0 and do not call the entry again.
        QCOMPARE(channel.Answer(Load, "again"), 0u);
        QCOMPARE(CallsOfLibraryAt(target).count, 1);
    }

    void framesOnTheSocket()
    {
        QTemporaryDir folder;
        const QString socketPath = folder.filePath("channel");
        AutomationChannel channel(folder.path());
        QVERIFY(channel.Listen(socketPath));
        QCOMPARE(QFileInfo(socketPath).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                 QFile::Permissions());

        QLocalSocket client;
        client.connectToServer(socketPath);
        QVERIFY(client.waitForConnected(1000));
        // Two frames in one write, the second split from its data.
        client.write(Frame(0x1234u, "ab", 2) + Frame(Load, {}, 3));
        client.flush();
        QTRY_COMPARE(client.bytesAvailable(), qint64(4));
        QCOMPARE(qFromLittleEndian<std::uint32_t>(client.read(4).constData()), 0u);
        client.write("xyz");
        client.flush();
        QTRY_COMPARE(client.bytesAvailable(), qint64(4));
        QCOMPARE(qFromLittleEndian<std::uint32_t>(client.read(4).constData()), std::uint32_t(ENOENT));

        // An oversized frame closes the connection without an answer.
        client.write(Frame(Load, {}, AutomationChannel::MaxDataSize + 1));
        client.flush();
        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(client.bytesAvailable(), qint64(0));
        QVERIFY(!channel.LibraryLoaded());
    }

    void peersOfAnotherUserAreRefused()
    {
        QSKIP("needs a second user account to connect from");
    }

    void runtimeFolderMustBePrivate()
    {
        QTemporaryDir runtime;
        const QByteArray path = QFile::encodeName(runtime.path());
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", path);

        QVERIFY(chmod(path.constData(), 0755) == 0);
        const QString fallback = AutomationChannel::PrivateRuntimeFolder();
        QVERIFY(fallback != runtime.path());
        QCOMPARE(fallback, QStringLiteral("/tmp/gearspan-%1").arg(getuid()));
        struct stat info {};
        QVERIFY(lstat(QFile::encodeName(fallback).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0700u);

        QVERIFY(chmod(path.constData(), 0700) == 0);
        QCOMPARE(AutomationChannel::PrivateRuntimeFolder(), runtime.path());
        QVERIFY(AutomationChannel::DefaultSocketPath().startsWith(runtime.path() + "/gearspan-"));

        qputenv("XDG_RUNTIME_DIR", "relative/folder");
        QCOMPARE(AutomationChannel::PrivateRuntimeFolder(), fallback);
        if (saved.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }
};

QTEST_GUILESS_MAIN(AutomationChannelTest)
#include "automation_channel_test.moc"
