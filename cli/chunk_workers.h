// Threads that compute batch chunks.
#pragma once

#include "batch_chunk.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace gearspan::cli {

// A chunk with the state that the workers share with the thread that
// submits it.
struct ChunkJob {
    BatchChunk chunk;
    bool computed = false;  // guarded by the workers' lock
};

class ChunkWorkers {
public:
    // Starts up to `threadCount` threads (fewer when the system refuses
    // more); at most `queueCapacity` jobs wait at once. Without any thread,
    // Submit computes on the caller's thread.
    ChunkWorkers(std::size_t threadCount, std::size_t queueCapacity, const RowSettings& settings);
    // Finishes the chunks being computed, drops those still waiting.
    ~ChunkWorkers();
    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;

    std::size_t ThreadCount() const { return threads_.size(); }

    // Queues the job; it must stay alive until Wait has returned for it or
    // the workers are destroyed. At most queueCapacity jobs may be pending.
    void Submit(ChunkJob& job);
    // Returns once the job has been computed.
    void Wait(ChunkJob& job);

private:
    void Work();

    RowSettings settings_;
    std::mutex mutex_;
    std::condition_variable workQueued_;
    std::condition_variable jobComputed_;
    std::vector<ChunkJob*> queue_;  // a ring: queueHead_ and queuedCount_
    std::size_t queueHead_ = 0;
    std::size_t queuedCount_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace gearspan::cli
