// The mark painter in the module grabora-cli loads on demand: only a run with marks to draw
// loads Qt's graphics libraries.

#include "platform/QtMarkPainter.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Fonts need an application object; without a screen the offscreen platform serves. A
// program that already has one (the caption's engine may have made it) keeps it.
class ModuleMarkPainter : public MarkPainter {
public:
    ModuleMarkPainter() {
        if (QGuiApplication::instance()) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void Draw(const MarkCanvas& canvas, const MarkupItem& item) override { painter_.Draw(canvas, item); }

private:
    int argc_ = 1;
    char name_[12] = "grabora-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
    QtMarkPainter painter_;
};

}  // namespace

// Looked up by name; the caller owns the painter and deletes it through the MarkPainter
// interface before the program ends.
extern "C" __attribute__((visibility("default"))) MarkPainter* GraboraCreateMarkPainter() {
    return new ModuleMarkPainter;
}
