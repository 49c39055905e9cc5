/*
 * Answers whether a command id needs the processed picture: nine listed ids say yes, and every
 * other id, unknown ones included, says no.
 */
#include "shell/PictureCommands.h"

#include "shell/CommandIds.h"

bool NeedsPicture(int id) {
    switch (id) {
        case CommandId::SaveAs:
        case CommandId::Print:
        case CommandId::PrintDirect:
        case CommandId::PrintPreview:
        case CommandId::Copy:
        case CommandId::CropCapture:
        case CommandId::AddStamp:
        case CommandId::PinToScreen:
        case CommandId::AddCaption: return true;
        default: return false;
    }
}
