// The program's icon read without Qt's image plugins: the same pixels as
// Qt's own icon reader, and damaged data refused without reading past it.
#include "gui_test_support.h"
#include "icon_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtTest>

using gearspan::ui::ReadIconImage;

// Loads the program's icon once from the built-in resource and uses those bytes for both tests:
// untouched for the comparison with Qt, then cut or patched for the refusal rows. If the resource
// is absent, the comparison is skipped and the refusal test runs on its empty and garbage rows
// alone.
class IconImageTest : public QObject {
    Q_OBJECT

private:
    static QByteArray IconFile()
    {
        QFile file(QStringLiteral(":/gearspan.ico"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void theProgramsIconMatchesQtsOwnReading()
    {
        const QByteArray data = IconFile();
        if (data.isEmpty())
            QSKIP("the program is built without its icon");
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer, "ico");
        // A null image stays null through the conversion, so the next check also catches a missing
        // "ico" plugin.
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (expected.isNull())
            QSKIP("Qt's icon reader is not installed");

        const QImage actual = ReadIconImage(data);
        QCOMPARE(actual.size(), QSize(32, 32));
        int transparent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
                QCOMPARE(qAlpha(a), qAlpha(e));
                // The colour stored under a fully transparent pixel is invisible, and two readers
                // may differ in it, so alpha alone is compared there.
                if (qAlpha(e) != 0)
                    QCOMPARE(a, e);
                else
                    ++transparent;
            }
        QVERIFY2(transparent > 0, "the mask makes the corners transparent");
    }

    void damagedDataIsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = IconFile();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray(800, '\x5A');
        if (good.isEmpty())
            return;
        // An icon file opens with a 6-byte header and a 16-byte entry per image, so 10 bytes end
        // inside the first entry.
        QTest::newRow("cut in the directory") << good.left(10);
        QTest::newRow("cut in the header") << good.left(40);
        QTest::newRow("cut in the pixels") << good.left(good.size() - 200);
        QTest::newRow("cut in the mask") << good.left(good.size() - 1);
        QByteArray cursor = good;
        cursor[2] = 2;
        QTest::newRow("a cursor, not an icon") << cursor;
        QByteArray farOffset = good;
        // Bytes 18 to 21 hold the first image's offset, lowest byte first. Setting both ends to
        // 0x7F gives at least 0x7F00007F, about 2 GB yet still positive as a signed 32-bit number.
        farOffset[18] = '\x7F';
        farOffset[21] = '\x7F';
        QTest::newRow("image offset beyond the end") << farOffset;
        QByteArray compressed = good;
        compressed[22 + 16] = 1;
        QTest::newRow("compressed bitmap") << compressed;
    }
    void damagedDataIsRefused()
    {
        QFETCH(QByteArray, data);
        QVERIFY(ReadIconImage(data).isNull());
    }
};

GEARSPAN_GUI_TEST_MAIN(IconImageTest)
#include "icon_image_test.moc"
