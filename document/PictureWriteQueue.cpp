/*
 * One worker thread takes jobs in order from a deque guarded by the mutex. It runs each job, posts
 * the outcome to the GUI thread, clears the file-in-progress marker and wakes any waiters.
 * WaitForFile and WaitForAll sleep on the same condition variable.
 */
#include "document/PictureWriteQueue.h"

#include <utility>

PictureWriteQueue::PictureWriteQueue(TaskPoster& poster) : poster_(poster), worker_([this] { Work(); }) {}

PictureWriteQueue::~PictureWriteQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting this under the lock keeps the worker from missing it between its check and its
        // wait, and the worker still runs every waiting job first.
        ending_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void PictureWriteQueue::Write(std::string path, PreparedPicture picture, Written written) {
    Task task = [path, picture = std::move(picture)] { return WritePreparedPicture(path, picture); };
    Run(std::move(path), std::move(task), std::move(written));
}

void PictureWriteQueue::Run(std::string path, Task task, Written written) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back({std::move(path), std::move(task), std::move(written)});
    }
    changed_.notify_all();
}

bool PictureWriteQueue::Pending(const std::string& path) const {
    // Counts the file being written as well as the queued ones, so a waiter also waits out the
    // running write.
    if (writing_ == path) return true;
    for (const Job& job : waiting_)
        if (job.path == path) return true;
    return false;
}

void PictureWriteQueue::WaitForFile(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !Pending(path); });
}

bool PictureWriteQueue::WaitForAll(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return waiting_.empty() && !writing_; });
}

void PictureWriteQueue::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // ending, with everything written
            job = std::move(waiting_.front());
            waiting_.pop_front();
            writing_ = job.path;
        }
        PictureWriteResult result = job.task();
        // Posted before the file counts as written: whoever waits for it may end the program next.
        poster_.Post([alive = std::weak_ptr<const bool>(alive_), job = std::move(job), result = std::move(result)] {
            // Once the queue has been destroyed, alive_ is gone and a late outcome is dropped
            // without calling its callback.
            if (!alive.expired()) job.written(result);
        });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writing_.reset();
        }
        changed_.notify_all();
    }
}
