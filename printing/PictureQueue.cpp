#include "printing/PictureQueue.h"

#include <memory>
#include <vector>

namespace {

struct Job {
    int key;
    QByteArray data;
    std::promise<QImage> result;
};

} // namespace

void PictureQueue::start(const QList<std::pair<int, QByteArray>> &pictures)
{
    stop();
    auto jobs = std::make_shared<std::vector<Job>>();
    jobs->reserve(pictures.size());
    for (const auto &[key, data] : pictures) {
        if (m_pictures.contains(key))
            continue;
        jobs->push_back(Job{key, data, {}});
        m_pictures.insert(key, jobs->back().result.get_future().share());
    }
    if (jobs->empty())
        return;
    m_stopping = false;
    m_worker = std::thread([this, jobs] {
        for (Job &job : *jobs) {
            if (m_stopping)
                return;   // nobody waits for the rest: stop() forgets them
            try {
                job.result.set_value(m_decoder(job.key, job.data));
            } catch (...) {
                job.result.set_exception(std::current_exception());
            }
        }
    });
}

QImage PictureQueue::picture(int key, const QByteArray &data)
{
    if (const auto queued = m_pictures.constFind(key); queued != m_pictures.cend())
        return queued->get();
    join();
    return m_decoder(key, data);
}

void PictureQueue::stop()
{
    m_stopping = true;
    join();
    m_pictures.clear();
}

void PictureQueue::join()
{
    if (m_worker.joinable())
        m_worker.join();
}
