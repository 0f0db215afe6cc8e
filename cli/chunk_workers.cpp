#include "chunk_workers.h"

#include <new>
#include <system_error>

namespace gearspan::cli {

ChunkWorkers::ChunkWorkers(std::size_t threadCount, std::size_t queueCapacity, const RowSettings& settings)
    : settings_(settings), queue_(queueCapacity)
{
    threads_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // e.g. a memory limit: compute with the threads there are
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

ChunkWorkers::~ChunkWorkers()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workQueued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void ChunkWorkers::Submit(ChunkJob& job)
{
    job.computed = false;
    if (threads_.empty()) {
        job.chunk.Compute(settings_);
        job.computed = true;
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queue_[(queueHead_ + queuedCount_) % queue_.size()] = &job;
        ++queuedCount_;
    }
    workQueued_.notify_one();
}

void ChunkWorkers::Wait(ChunkJob& job)
{
    std::unique_lock lock(mutex_);
    jobComputed_.wait(lock, [&] { return job.computed; });
}

void ChunkWorkers::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        workQueued_.wait(lock, [this] { return stopping_ || queuedCount_ != 0; });
        if (stopping_)
            return;
        ChunkJob& job = *queue_[queueHead_];
        queueHead_ = (queueHead_ + 1) % queue_.size();
        --queuedCount_;

        lock.unlock();
        job.chunk.Compute(settings_);
        lock.lock();
        job.computed = true;
        jobComputed_.notify_all();
    }
}

}  // namespace gearspan::cli
