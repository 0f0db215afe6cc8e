// The decoder turns every damaged stream into an error result; libjpeg's
// default error handling would end the process instead.
#include "jpeg_picture.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using gearspan::ui::DecodeJpeg;

namespace {

// Gives the tests a real JPEG stream without a file on disk; QBuffer writes straight into `bytes`.
QByteArray Encode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// An empty result means the resource is not built in; the caller skips on it.
QByteArray Photograph()
{
    QFile file(QStringLiteral(":/photograph.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Feeds DecodeJpeg good and damaged streams and checks that its two result fields agree: an empty
// error comes with a picture of the right size, a filled error with a null image.
class JpegPictureTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAtFullSize()
    {
        // Neither side is a multiple of 8, so the decoder must drop the padding of the last
        // blocks. A row of 37 * 3 = 111 bytes also differs from QImage's 4-byte aligned line of
        // 112.
        QImage source(37, 21, QImage::Format_RGB888);
        source.fill(QColor(200, 30, 40));
        const auto result = DecodeJpeg(Encode(source));
        QVERIFY2(result.error.empty(), result.error.c_str());
        QCOMPARE(result.image.size(), QSize(37, 21));
        const QColor centre = result.image.pixelColor(18, 10);
        // JPEG is lossy, so the colour may drift by up to 4 steps per channel.
        QVERIFY(qAbs(centre.red() - 200) <= 4 && qAbs(centre.green() - 30) <= 4 && qAbs(centre.blue() - 40) <= 4);

        const QByteArray photograph = Photograph();
        if (photograph.isEmpty())
            QSKIP("the photograph resource is not built in");
        const auto decoded = DecodeJpeg(photograph);
        QVERIFY2(decoded.error.empty(), decoded.error.c_str());
        QCOMPARE(decoded.image.size(), QSize(800, 600));
    }

    void damagedStreamsGiveAnErrorAndNoPicture_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QImage image(64, 48, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        const QByteArray good = Encode(image);
        QByteArray garbage(4096, '\0');
        // The fixed seed yields the same garbage on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (char& byte : garbage)
            byte = static_cast<char>(random.bounded(256));
        QByteArray badMarker = good;
        badMarker[3] = '\x01';  // the segment after SOI is no longer a valid marker

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only the start marker") << good.left(2);
        QTest::newRow("truncated in the header") << good.left(100);
        // By default libjpeg only warns when the scan data ends early and fills in the rest; the
        // test wants an error here too.
        QTest::newRow("truncated in the scan") << good.left(good.size() - 40);
        QTest::newRow("garbage") << garbage;
        QTest::newRow("broken marker") << badMarker;
        // The explicit length 8 takes the signature without the literal's closing zero byte.
        QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x');
    }
    void damagedStreamsGiveAnErrorAndNoPicture()
    {
        QFETCH(QByteArray, stream);
        const auto result = DecodeJpeg(stream);
        QVERIFY(!result.error.empty());
        QVERIFY(result.image.isNull());
    }
};

// Decoding into a QImage needs no window, so this test runs without a GUI application.
QTEST_GUILESS_MAIN(JpegPictureTest)
#include "jpeg_picture_test.moc"
