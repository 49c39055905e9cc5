#pragma once
// Fakes of the document's ports that record what happened, for tests.

#include "document/DocumentPorts.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    bool Confirm(const std::string& text) override {
        shown.push_back(text);
        return confirmAnswer;
    }
    std::vector<std::string> shown;
    bool confirmAnswer = true;  // what the person answers a message with OK and Cancel
};

class RecordingClipboard : public ClipboardPort {
public:
    void PutImage(const RgbImage& image, SenderWindow owner) override {
        images.push_back(image);
        owners.push_back(owner);
    }
    std::vector<RgbImage> images;
    std::vector<SenderWindow> owners;
};

class CountingObserver : public DocumentObserver {
public:
    void OnDocumentUpdated() override { ++updates; }
    int updates = 0;
};

class RecordingWaitCursor : public WaitCursor {
public:
    void Show() override { ++shown; }
    void Restore() override { ++restored; }
    int shown = 0;
    int restored = 0;
};

// Keeps what other threads post for the GUI thread until the test, standing in for the event
// loop, runs it.
class HeldTasks : public TaskPoster {
public:
    void Post(std::function<void()> task) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }
    // Waits until `count` tasks have come in all, then runs, in order, those not run yet.
    void RunFirst(size_t count) {
        std::vector<std::function<void()>> due;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            posted_.wait(lock, [&] { return tasks_.size() >= count; });
            due.assign(tasks_.begin() + std::ptrdiff_t(run_), tasks_.end());
            run_ = tasks_.size();
        }
        for (const auto& task : due) task();
    }
    size_t Posted() {
        std::lock_guard<std::mutex> lock(mutex_);
        return tasks_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
    size_t run_ = 0;
};
