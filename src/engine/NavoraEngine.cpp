// The exported boundary: the interface classes' special members, the document axes, the
// parameter records' defaults and NavoraEngine::CreateInstance.
#include "navora/INavoraEngine.h"

#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/NavoraPlatform.h"

// Together these imply x to the right in a right-handed system: front cross up gives (1, 0, 0).
const float INavoraEngine::kQVFFront[3] = {0.0f, 0.0f, -1.0f};
const float INavoraEngine::kQVFUp[3] = {0.0f, 1.0f, 0.0f};

// The special members are defined out of line here and in the classes below, so host code links to
// the library's definitions instead of generating its own.
INavoraEngine::INavoraEngine() = default;
INavoraEngine::INavoraEngine(const INavoraEngine&) = default;
INavoraEngine::~INavoraEngine() = default;
// Assignment copies nothing: the target keeps its state and returns itself.
INavoraEngine& INavoraEngine::operator=(const INavoraEngine&) { return *this; }

INavoraEngineAdapter::INavoraEngineAdapter() = default;
INavoraEngineAdapter::INavoraEngineAdapter(const INavoraEngineAdapter&) = default;
INavoraEngineAdapter::~INavoraEngineAdapter() = default;
INavoraEngineAdapter& INavoraEngineAdapter::operator=(const INavoraEngineAdapter&) { return *this; }

INavoraHistoryNotify::INavoraHistoryNotify() = default;
INavoraHistoryNotify::INavoraHistoryNotify(const INavoraHistoryNotify&) = default;
INavoraHistoryNotify::~INavoraHistoryNotify() = default;
INavoraHistoryNotify& INavoraHistoryNotify::operator=(const INavoraHistoryNotify&) { return *this; }

NavoraEngine::NavoraEngine() = default;
// Both bases have to be named, since a handwritten copy constructor would otherwise
// default-construct them.
NavoraEngine::NavoraEngine(const NavoraEngine& other) : INavoraEngine(other), INavoraEngineAdapter(other) {}
NavoraEngine::~NavoraEngine() = default;
NavoraEngine& NavoraEngine::operator=(const NavoraEngine& other) {
    INavoraEngine::operator=(other);
    INavoraEngineAdapter::operator=(other);
    return *this;
}
void NavoraEngine::Release() {}

// On failure the output is left as it was, so a caller must set it to null beforehand to notice.
// The resources are initialized ahead of the instance, and not at all when the output pointer is
// null.
void NavoraEngine::CreateInstance(INavoraEngine** out) {
    if (out == nullptr || !Navora::InitializeResources()) {
        return;
    }
    auto* instance = new Navora::NavoraInstance();
    // The instance is handed out with one reference already taken, which belongs to the caller.
    instance->AddReference();
    *out = instance;
}

FacetorParams::FacetorParams()
    : enabled(1),
      corner(0),
      sizeIndex(1),
      inactiveOpacityIndex(2),
      dragOrbitOption(true),
      fitAfterTransition(true),
      animateTransitions(true),
      keepUpright(true),
      compassShown(true),
      focusLocked(false),
      labelShown(false),
      labelStyle(false),
      northAngle(0.0) {}
FacetorParams::FacetorParams(const FacetorParams&) = default;
FacetorParams& FacetorParams::operator=(const FacetorParams&) = default;
FacetorParams::~FacetorParams() = default;

// Through the tables of HelmringWidget::ApplyParams these indices mean a big wheel of 128 pixels,
// a mini wheel of 64 and an opacity of 1.0 for both; 10 tenths give a walk speed of 1.0. Changing
// the order of those tables would change what the defaults mean.
CHelmringParams::CHelmringParams()
    : bigWheelSize(1),
      miniWheelSize(1),
      bigWheelScale(1),
      miniWheelScale(1),
      factorTenths(10),
      showMessages(true),
      spareFlag(true),
      showBalloonAgain(true),
      balloonDismissed(false),
      invertLook(true),
      zoomLimitToFocus(true),
      flyConstrainPitch(true),
      keepSceneUpright(true),
      pivotAtBoundsCenter(true),
      familiarBalloon(true) {}
CHelmringParams::CHelmringParams(const CHelmringParams&) = default;
CHelmringParams& CHelmringParams::operator=(const CHelmringParams&) = default;

// The record is shared with the host by layout, so its size must not drift. Five four-byte
// integers and ten one-byte flags make 30 bytes, padded to 32; one or two more flags would fit
// into the padding without tripping this check.
static_assert(sizeof(CHelmringParams) == 32, "CHelmringParams is a 32-byte record");

// An engine that is null or of another class is ignored without notice. Scene and cursor sink are
// handed over as a pair, so a caller that changes one must pass the other again.
void NavoraSetEnginePlatform(INavoraEngine* engine, navora::platform::scene::Database* scene,
                             navora::platform::system::CursorSink* cursors) {
    if (auto* instance = dynamic_cast<Navora::NavoraInstance*>(engine)) {
        instance->SetPlatform(Navora::HostPlatform{scene, cursors});
    }
}
