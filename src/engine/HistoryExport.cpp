// The exported functions of include/navora/NavoraHistory.h.
#include "navora/NavoraHistory.h"

#include <cstring>
#include <vector>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "core/ShotParameters.h"
#include "engine/NavoraInstance.h"

namespace {

constexpr double kRewindSeconds = 0.5;

// The cast gives null both for a null engine and for an engine of another class, so one null check
// in each export covers both.
Navora::NavoraInstance* InstanceOf(INavoraEngine* engine) { return dynamic_cast<Navora::NavoraInstance*>(engine); }

// Null when there is no instance or the instance has no history. A non-null result therefore
// proves that the instance exists too, which is why the functions below use the instance after
// testing just the history.
Navora::RewindHistory* HistoryOf(INavoraEngine* engine) {
    Navora::NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr ? instance->GetHistory() : nullptr;
}

}  // namespace

// Answers -1 without a history, which a host can tell apart from a count of zero.
extern "C" NAVORA_API int NavoraHistoryCount(INavoraEngine* engine) {
    const Navora::RewindHistory* history = HistoryOf(engine);
    return history != nullptr ? history->GetCount() : -1;
}

// Unlike the count, -1 here stands for an empty history as well as for none.
extern "C" NAVORA_API int NavoraHistoryCurrent(INavoraEngine* engine) {
    const Navora::RewindHistory* history = HistoryOf(engine);
    return history != nullptr && !history->IsEmpty() ? history->GetCurrentIndex() : -1;
}

// The order of the tests matters: the history moves first, and the frame is then read from its new
// current entry. A refused step returns before the camera is touched.
extern "C" NAVORA_API bool NavoraHistoryStepBack(INavoraEngine* engine) {
    Navora::NavoraInstance* instance = InstanceOf(engine);
    Navora::RewindHistory* history = HistoryOf(engine);
    Navora::CameraFrame frame;
    if (history == nullptr || !history->StepBack() || !history->GetCurrentFrame(frame)) return false;
    Navora::CameraOperations& ops = instance->GetCameraOperations();
    // The levelling uses the up axis in force now and works on a local frame.
    const Navora::CameraFrame level = Navora::LevelRewoundFrame(frame, ops.GetParametersConst().upAxis);
    ops.PlayTransitionShot(Navora::TransitionShotParameters{level, 1.0, kRewindSeconds});
    return true;
}

extern "C" NAVORA_API bool NavoraHistoryRecordView(INavoraEngine* engine) {
    Navora::NavoraInstance* instance = InstanceOf(engine);
    Navora::RewindHistory* history = HistoryOf(engine);
    if (history == nullptr || history->IsTimelineShown()) return false;
    Navora::CameraOperations& ops = instance->GetCameraOperations();
    Navora::CameraFrame frame = ops.GetCameraFrame();
    ops.GetCamera(frame);
    Navora::CameraFrame current;
    // When there is no current frame to compare with, the test is skipped and the view can still
    // be recorded. A view equal to the current entry is refused, so that repeated calls do not
    // pile up duplicates.
    if (history->GetCurrentFrame(current) && ops.CamerasEqual(current, frame)) return false;
    if (ops.IsSceneOutsideView(frame)) return false;
    history->Append(frame, nullptr);
    return true;
}

extern "C" NAVORA_API int NavoraHistorySavedSize(INavoraEngine* engine) {
    const Navora::NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr ? static_cast<int>(instance->GetSavedHistory().size()) : 0;
}

// The buffer must hold the whole of NavoraHistorySavedSize; one that is too small gets nothing
// rather than a part. A negative capacity has to be refused before the cast to size_t, where -1
// would turn into a huge value and pass the size test.
extern "C" NAVORA_API bool NavoraHistoryGetSaved(INavoraEngine* engine, unsigned char* out, int capacity) {
    const Navora::NavoraInstance* instance = InstanceOf(engine);
    if (instance == nullptr || out == nullptr || capacity < 0) return false;
    const std::vector<uint8_t>& saved = instance->GetSavedHistory();
    if (static_cast<size_t>(capacity) < saved.size()) return false;
    if (!saved.empty()) std::memcpy(out, saved.data(), saved.size());
    return true;
}

// A null pointer is refused even with a size of 0. The bytes are copied into a vector first, so
// the instance receives its own buffer and not the host's.
extern "C" NAVORA_API bool NavoraHistorySetSaved(INavoraEngine* engine, const unsigned char* bytes, int size) {
    Navora::NavoraInstance* instance = InstanceOf(engine);
    if (instance == nullptr || bytes == nullptr || size < 0) return false;
    return instance->SetSavedHistory(std::vector<uint8_t>(bytes, bytes + size));
}
