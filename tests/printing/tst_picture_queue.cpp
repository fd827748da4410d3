// Pictures decoded ahead on a worker thread: each comes back under its key, never two decode at the
// same time (also a key that was not queued, decoded by the caller), a decoder's exception reaches
// the caller, and a queue left with pictures not taken ends cleanly.
#include <QImage>
#include <QMutex>
#include <QTest>

#include "printing/PictureQueue.h"

#include <stdexcept>
#include <thread>

namespace {

// A decoder that paints a picture as wide as the data is long and logs when each decode starts
// and ends, and on which thread.
struct LoggingDecoder {
    QMutex mutex;
    QStringList log;
    std::thread::id callerThread = std::this_thread::get_id();

    QImage operator()(int key, const QByteArray &data)
    {
        note(QStringLiteral("start %1").arg(key));
        if (data == "throw")
            throw std::runtime_error("cannot decode");
        QImage image(data.size(), 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        note(QStringLiteral("end %1 %2").arg(key).arg(std::this_thread::get_id() == callerThread ? "caller" : "worker"));
        return image;
    }
    void note(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        log << entry;
    }
};

} // namespace

class TestPictureQueue : public QObject {
    Q_OBJECT

private slots:
    void decodesAheadOneAtATime()
    {
        LoggingDecoder decoder;
        PictureQueue queue([&](int key, const QByteArray &data) { return decoder(key, data); });
        QList<std::pair<int, QByteArray>> pictures;
        for (int key = 1; key <= 6; ++key)
            pictures.append({key, QByteArray(100 + key, 'x')});
        pictures.append({3, QByteArray(1, 'x')});   // a repeated key: the first counts
        queue.start(pictures);

        QCOMPARE(queue.picture(3, {}).width(), 103);
        QCOMPARE(queue.picture(99, QByteArray(42, 'x')).width(), 42);
        QCOMPARE(queue.picture(6, {}).width(), 106);
        QCOMPARE(queue.picture(3, {}).width(), 103);

        // Every decode ends before the next starts; the worker's six come first, in order, and the
        // caller's own decode only after them.
        QStringList expected;
        for (int key = 1; key <= 6; ++key)
            expected << QStringLiteral("start %1").arg(key) << QStringLiteral("end %1 worker").arg(key);
        expected << "start 99" << "end 99 caller";
        QCOMPARE(decoder.log, expected);
    }

    void decoderErrorReachesTheCaller()
    {
        LoggingDecoder decoder;
        PictureQueue queue([&](int key, const QByteArray &data) { return decoder(key, data); });
        queue.start({{1, "a"}, {2, "throw"}, {3, "abc"}});
        QCOMPARE(queue.picture(1, {}).width(), 1);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, queue.picture(2, {}));
        QCOMPARE(queue.picture(3, {}).width(), 3);
    }

    // Started again or destroyed with pictures nobody took: the worker ends, nothing hangs.
    void restartAndDestroyWithPicturesNotTaken()
    {
        LoggingDecoder decoder;
        {
            PictureQueue queue([&](int key, const QByteArray &data) { return decoder(key, data); });
            QList<std::pair<int, QByteArray>> pictures;
            for (int key = 1; key <= 50; ++key)
                pictures.append({key, QByteArray(2000, 'x')});
            queue.start(pictures);
            queue.start({{7, "seven!!"}});
            QCOMPARE(queue.picture(7, {}).width(), 7);
            queue.start(pictures);
        }
        QVERIFY(decoder.log.contains("end 7 worker"));
    }
};

QTEST_MAIN(TestPictureQueue)
#include "tst_picture_queue.moc"
