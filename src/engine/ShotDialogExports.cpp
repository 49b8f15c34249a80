// The shot properties dialog's exported side: what a host needs to draw and edit the dialog's
// values without the storyboard's internals.
#include "engine/ResourceModules.h"
#include "navora/NavoraShotDialog.h"
#include "platform/system/ModulePath.h"
#include "storyboard/ShotDialog.h"
#include "storyboard/StoryboardModel.h"

std::map<int32_t, Navora::ControlState> NavoraShotDialogControls(const Navora::ShotDialogModel& model) {
    return Navora::ControlStates(model);
}

// LoadString's result is not looked at: when there is no bridge resource module, the host gets an
// empty text rather than an error.
std::wstring NavoraShotDialogText(int32_t id) {
    std::wstring text;
    if (const Navora::ResourceModule* module = Navora::GetBridgeResourceModule()) module->LoadString(id, text);
    return text;
}

std::string NavoraShotDialogLanguage() {
    const Navora::ResourceModule* module = Navora::GetBridgeResourceModule();
    return module != nullptr ? navora::platform::system::LanguageFolderOfPath(module->Path()) : std::string();
}

// LoadShot needs a sequence and a shot to read, so both are made here as locals. The model
// therefore starts from a default-constructed shot under the given sequence name, and no
// storyboard is touched.
Navora::ShotDialogModel NavoraShotDialogForNewShot(const std::wstring& sequenceName) {
    const Navora::StoryboardSequence sequence(sequenceName);
    const Navora::StoryboardShot shot;
    Navora::ShotDialogModel model;
    Navora::LoadShot(model, sequence, shot);
    return model;
}
