#pragma once
// The GUI thread's event loop takes tasks from other threads: each runs as a queued call on the
// application object, in the order posted.

#include "document/DocumentPorts.h"

class QtTaskPoster : public TaskPoster {
public:
    void Post(std::function<void()> task) override;
};
