// The mark painter in the module grabora-cli loads on demand: only a run with marks to draw
// loads Qt's graphics libraries.

#include "platform/ModuleApplication.h"
#include "platform/QtMarkPainter.h"

namespace {

// Fonts need the application object the module's engines share.
class ModuleMarkPainter : public MarkPainter {
public:
    void Draw(const MarkCanvas& canvas, const MarkupItem& item) override { painter_.Draw(canvas, item); }

private:
    std::shared_ptr<QGuiApplication> application_ = SharedModuleApplication();
    QtMarkPainter painter_;
};

}  // namespace

// Looked up by name; the caller owns the painter and deletes it through the MarkPainter
// interface before the program ends.
extern "C" __attribute__((visibility("default"))) MarkPainter* GraboraCreateMarkPainter() {
    return new ModuleMarkPainter;
}
