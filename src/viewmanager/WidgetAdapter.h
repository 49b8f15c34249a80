// WidgetAdapter: one entry of the view manager's chain. It stands for one widget or tool and
// answers, for the view manager's single routing loop, which events the part takes, whether it
// claims one, whether it wants the pointer, and how it draws.
//
// What differs between parts is data, fixed when the adapter is made (ChainRules):
//   takes              events offered to the part in chain order; the first claim ends the chain
//   toldWhenUnclaimed  events the part is told after nobody claimed them; its answer is ignored
//   needsFreePointer   events offered only while IsPointerFree holds
//   drawRank           the part's place in Draw, which has an order of its own
// and one state-dependent rule, Preempts: an event the part claims before the chain runs.
//
//   class GaugeAdapter : public WidgetAdapter {        // a new widget: one adapter, placed in
//   public:                                           // ViewManager::RebuildChain
//       explicit GaugeAdapter(Gauge* g)
//           : WidgetAdapter({{ViewEvent::kMouseMove}, {}, {}, kDrawToolbars}), gauge(g) {}
//       bool Offer(const ViewInput& in) override { return gauge->OnMouseMove(in.x, in.y); }
//       void Draw() override { gauge->Draw(); }
//   private:
//       Gauge* gauge;
//   };
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Navora {

// The events the view manager routes.
enum class ViewEvent : uint8_t {
    kMouseMove,
    kMouseWheel,
    kButtonDown,  // left button
    kButtonUp,
    kRightButtonDown,
    kRightButtonUp,
    kKeyDown,
    kKeyUp,
};

// A set of events, one bit per ViewEvent.
class EventSet {
public:
    constexpr EventSet() = default;
    constexpr EventSet(std::initializer_list<ViewEvent> events) {
        for (ViewEvent e : events) bits |= Bit(e);
    }
    constexpr bool Has(ViewEvent e) const { return (bits & Bit(e)) != 0; }

private:
    static constexpr uint32_t Bit(ViewEvent e) { return uint32_t{1} << static_cast<uint32_t>(e); }
    uint32_t bits = 0;
};

// One event as the view manager received it (view pixels, origin bottom left).
struct ViewInput {
    ViewEvent event = ViewEvent::kMouseMove;
    int x = 0;
    int y = 0;
    int delta = 0;  // mouse wheel
    int key = 0;    // key index (NavKey)
};

// Where a part draws in ViewManager::Draw, first to last; equal ranks keep chain order.
enum DrawRank : int {
    kDrawTempTools = 0,
    kDrawSelectedTool = 1,
    kDrawHelmring = 2,
    kDrawFacetor = 3,
    kDrawStoryboard = 4,
    kDrawNavigationBar = 5,
    kDrawToolbars = 6,
};

struct ChainRules {
    EventSet takes;
    EventSet toldWhenUnclaimed;
    EventSet needsFreePointer;
    int drawRank = kDrawToolbars;
};

class WidgetAdapter {
public:
    explicit WidgetAdapter(ChainRules r) : rules(r) {}
    virtual ~WidgetAdapter() = default;
    WidgetAdapter(const WidgetAdapter&) = delete;
    WidgetAdapter& operator=(const WidgetAdapter&) = delete;

    const ChainRules& Rules() const { return rules; }

    // Whether the part exists right now (a tool slot may be empty); absent parts are skipped.
    virtual bool IsPresent() const { return true; }
    // True when the part claims the event before the chain runs, so that nobody sees it.
    virtual bool Preempts(ViewEvent) const { return false; }
    // The event in chain order; true when the part claims it.
    virtual bool Offer(const ViewInput& in) = 0;
    // An event nobody claimed, for the parts that must hear of it; nothing is returned.
    virtual void Tell(const ViewInput&) {}
    // The part wants the pointer for itself (hovered, open, pressed or busy), so the selected
    // tool must not take a press.
    virtual bool WantsPointer() const { return false; }
    // The part is in the middle of an interaction the navigation wheel must not interrupt.
    virtual bool IsInteracting() const { return false; }
    // Draws the part once per frame (and, for tools, updates them).
    virtual void Draw() {}

private:
    ChainRules rules;
};

}  // namespace Navora
