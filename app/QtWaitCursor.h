#pragma once
// The wait cursor over the whole application while the document processes or writes pictures.

#include "document/DocumentPorts.h"

class QtWaitCursor : public WaitCursor {
public:
    void Show() override;
    void Restore() override;
};
