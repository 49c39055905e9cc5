#pragma once
// Writes pictures to their files on a thread of its own, one after another in the order they were
// handed over, so the GUI thread never waits for an encoder and no file ever has two writers.
// Other writes that must not hold up the GUI (the capture history's) take their turn in the same
// line. Each write's outcome goes back to the GUI thread through a TaskPoster, together with what
// the write held: the picture's last share is let go there, never under the GUI's hands.

#include "document/DocumentPorts.h"
#include "io/PictureWriter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class PictureWriteQueue {
public:
    // Told on the GUI thread once the file has been written, or has failed to be.
    using Written = std::function<void(const PictureWriteResult& result)>;
    // A write of any kind, run on the queue's thread.
    using Task = std::function<PictureWriteResult()>;

    explicit PictureWriteQueue(TaskPoster& poster);
    // Finishes every write handed over; outcomes not yet told are no longer told.
    ~PictureWriteQueue();
    PictureWriteQueue(const PictureWriteQueue&) = delete;
    PictureWriteQueue& operator=(const PictureWriteQueue&) = delete;

    void Write(std::string path, PreparedPicture picture, Written written);
    // The task in turn; `path` names what it writes, for WaitForFile.
    void Run(std::string path, Task task, Written written);
    // Returns once no write to that file is waiting or running.
    void WaitForFile(const std::string& path);
    // Returns once every write handed over has ended (true), or when the time is up (false).
    bool WaitForAll(std::chrono::milliseconds limit);

private:
    struct Job {
        std::string path;
        Task task;
        Written written;
    };

    void Work();
    bool Pending(const std::string& path) const;  // with mutex_ held

    TaskPoster& poster_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    std::optional<std::string> writing_;  // the file being written now
    bool ending_ = false;
    // Outcomes posted to the GUI thread check it there: none is told once the queue has gone.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    std::thread worker_;  // last: it starts once everything it uses is there
};
