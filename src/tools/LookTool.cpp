/*
 * Turns a drag into a look operation: the press begins it, moves feed it cursor positions and the
 * release ends it. In between, the camera's shared invertLook parameter holds this tool's own
 * setting.
 */
#include "tools/LookTool.h"

#include "core/CameraOperations.h"

namespace Navora {

bool LookTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped())
        return handled;
    // A second press without a release would save the drag's own setting over the user's.
    if (engaged)
        return true;
    engaged = true;
    ApplicationParameters& p = camera->GetParameters();
    savedInvertLook = p.invertLook;
    // Set before BeginOperation(), so the operation starts with the drag's value.
    p.invertLook = invert;
    camera->BeginOperation(kLookOperation, x, OperationY(y));
    BeginHistoryChange();
    return true;
}

bool LookTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    if (!engaged || camera == nullptr)
        return handled;
    camera->SetOperationCursor(x, OperationY(y), kLookOperation);
    return true;
}

bool LookTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (!engaged || camera == nullptr)
        return handled;
    engaged = false;
    camera->EndOperation(kLookOperation);
    EndHistoryChange();
    // Put back only after the operation has ended, so the whole drag runs under one invertLook
    // value.
    camera->GetParameters().invertLook = savedInvertLook;
    return true;
}

}  // namespace Navora
