#pragma once
// Pictures decoded one after the other on a worker thread, ahead of the report that prints them, so
// that decoding overlaps with the print dialog, the printing before the first picture and the
// drawing between two pictures. Only one picture is ever decoded at a time, by the worker or by
// the caller, so the decoders need not be reentrant.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>

#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <utility>

class PictureQueue {
public:
    // Decodes the data stored under a key; an exception it throws is thrown by picture().
    using Decoder = std::function<QImage(int key, const QByteArray &data)>;

    explicit PictureQueue(Decoder decoder) : m_decoder(std::move(decoder)) {}
    ~PictureQueue() { stop(); }
    PictureQueue(const PictureQueue &) = delete;
    PictureQueue &operator=(const PictureQueue &) = delete;

    // Starts decoding the pictures in their order, each under its key (the first of a repeated key
    // counts). A queue already running is stopped first.
    void start(const QList<std::pair<int, QByteArray>> &pictures);
    // The picture of the key, once the worker has decoded it. A key that was not queued is decoded
    // here with the data given, after the worker has ended.
    QImage picture(int key, const QByteArray &data);
    // Ends the worker after the picture it is decoding and forgets every picture.
    void stop();

private:
    void join();

    Decoder m_decoder;
    QHash<int, std::shared_future<QImage>> m_pictures;
    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};
