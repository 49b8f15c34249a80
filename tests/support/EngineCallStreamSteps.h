// The host calls of EngineCallStream: one byte picks the call, the bytes after it its
// arguments. Every call is logged as the host would write it.
#pragma once

#include "navora/NavoraCube.h"
#include "navora/NavoraTools.h"
#include "support/EngineCallStream.h"

namespace Navora::testing {

// Turns fuzz bytes into calls on the engine that Run created, so it needs the pointers and clock
// Run sets first. Step handles the engine's interface directly and passes the remaining picks to
// HostChange, which alters the host's side or drives a held trigger, and to ExportedCall. They
// share the held counters, expected reference count and trigger pointer, which must follow each
// call because CheckState judges the engine by them after every step. The order in which bytes are
// read is part of the input format: changing it makes a saved input play different calls.
class CountingHistoryNotify final : public INavoraHistoryNotify {
public:
    void OnHistoryAppended() override { ++appended; }
    int appended = 0;
};

// One function-local static serves every stream in the process, so the pointer given to Attach
// stays valid for longer than any one stream's engine. Its count adds up across streams and is not
// reset between them.
inline CountingHistoryNotify& FuzzHistoryNotify() {
    static CountingHistoryNotify notify;
    return notify;
}

// Changes what the engine will find the next time it asks the host, mostly without calling the
// engine. The last case does call it, through the trigger that GetTrigger handed out.
inline void EngineCallStream::HostChange(FuzzBytes& in) {
    switch (in.Below(6)) {
    case 0: {  // the host moves its own camera (anything, including bad values)
        float eye[3], target[3], up[3];
        in.Floats3(eye);
        in.Floats3(target);
        in.Floats3(up);
        const float fw = in.Float(), fh = in.Float();
        // These go straight into the view's camera and not through its set call, so the CheckWrite
        // hook does not judge them. Bad values here are legitimate input; a fault counts when the
        // library writes one back.
        view_.camera.setPosition(eye[0], eye[1], eye[2]);
        view_.camera.setTarget(target[0], target[1], target[2]);
        view_.camera.setUpVector(up[0], up[1], up[2]);
        view_.camera.setField(fw, fh);
        view_.camera.setProjection(in.Bool() ? kQ3DPerspective : kQ3DOrthographic);
        return Call("host camera " + F3(eye) + " " + F3(target) + " " + F3(up) + " " + FloatText(fw) + "x" +
                    FloatText(fh));
    }
    case 1: {
        in.Floats3(view_.boundsCenter);
        view_.boundsRadius = in.Float();
        view_.boundsFound = in.Bool();
        return Call("host bounds " + F3(view_.boundsCenter) + " r " + FloatText(view_.boundsRadius));
    }
    case 2: {
        // The remainder keeps each side within 0 to 4096, with an empty window included: a drawn
        // 4097 gives 0 and 5000 gives 903.
        const int w = in.U16() % 4097, h = in.U16() % 4097;
        view_.window.SetClientSize(w, h);
        return Call("host window " + I(w) + "x" + I(h));
    }
    case 3:
        view_.viewMode = in.Int();
        view_.largeNearLimit = in.Bool();
        view_.screenRange = in.Bool();
        view_.boundsForThumbnails = in.Bool();
        return Call("host modes " + I(view_.viewMode));
    case 4:
        view_.hasWindow = in.Bool();
        return Call(std::string("host window ") + (view_.hasWindow ? "shown" : "gone"));
    default: {
        // The kind byte is consumed even when there is no trigger, and then nothing is logged.
        // With a trigger, 13 % 8 = 5 picks Cancel.
        const uint8_t kind = in.U8();
        if (trigger_ == nullptr) return;
        const int x = in.Pixel(), y = in.Pixel();
        Call("trigger " + I(kind % 8) + Args({I(x), I(y)}));
        switch (kind % 8) {
        case 0: return trigger_->OnMouseMove(x, y);
        // The counter is shared with the OnLButton and OnRButton calls of Step, so a press made
        // here can be balanced by a release made there.
        case 1: Held(buttonsHeld_, true); return trigger_->OnButtonDown(x, y);
        case 2: Held(buttonsHeld_, false); return trigger_->OnButtonUp(x, y);
        // The x coordinate doubles as the key code for both key calls.
        case 3: Held(keysHeld_, true); return trigger_->OnKeyDown(x);
        case 4: Held(keysHeld_, false); return trigger_->OnKeyUp(x);
        // Cancelling counts as letting go of every button, which puts a still running operation
        // back under the time limit of CheckState. Held keys stay counted.
        case 5: buttonsHeld_ = 0; return trigger_->Cancel();
        case 6: return trigger_->Update();
        default: (void)trigger_->IsButtonDown(); (void)trigger_->IsEnabled(); return;
        }
    }
    }
}

// Plays one call. Nothing forces a sensible order, so most calls can arrive before the first
// Attach or after a Detach. Each call is logged before it is made, so a fault raised by the camera
// hook during the call finds that call last in the log.
inline void EngineCallStream::Step(FuzzBytes& in) {
    INavoraEngine& e = *engine_;
    // Picks run from 0 to 51. The exported functions take 48 to 51, and 46 and 47 have no case of
    // their own, so they reach HostChange through the default.
    const int op = in.Below(52);
    float v[3];
    switch (op) {
    case 0: {
        // An attachment decodes every widget image again; a few per stream keep streams fast.
        if (attaches_ >= kMaxAttaches) return;
        // Counted over the whole stream and not lowered by Detach, so once three attachments are
        // used up a later pick of this case does nothing.
        ++attaches_;
        const int driver = in.Int();
        // Either the segment Run opened or an arbitrary number, so that Attach also meets keys
        // that name no segment.
        const int key = in.Bool() ? viewKey_ : in.Int();
        const bool notify = in.Bool();
        Call("Attach" + Args({I(driver), I(key), notify ? "notify" : "null"}));
        // Forgotten before the call because the engine owns the trigger: a pointer from the
        // previous attachment must not be used after a new one.
        trigger_ = nullptr;
        e.Attach(&view_, driver, key, notify ? &FuzzHistoryNotify() : nullptr);
        return;
    }
    // With the counters at zero, an operation still active after the detach is timed as one that
    // nobody holds.
    case 1: Call("Detach"); trigger_ = nullptr; buttonsHeld_ = keysHeld_ = 0; return e.Detach();
    case 2: case 3: case 4: case 5: case 6: {
        const int x = in.Pixel(), y = in.Pixel();
        static const char* const kNames[] = {"OnLButtonDown", "OnLButtonUp", "OnRButtonDown", "OnRButtonUp", "OnMouseMove"};
        Call(kNames[op - 2] + Args({I(x), I(y)}));
        // Each press adds one and each release takes one away, never below zero. Two presses
        // therefore need two releases before the operation time limit applies again.
        if (op == 2 || op == 4) Held(buttonsHeld_, true);
        if (op == 3 || op == 5) Held(buttonsHeld_, false);
        if (op == 2) (void)e.OnLButtonDown(x, y);
        if (op == 3) (void)e.OnLButtonUp(x, y);
        if (op == 4) (void)e.OnRButtonDown(x, y);
        if (op == 5) (void)e.OnRButtonUp(x, y);
        if (op == 6) (void)e.OnMouseMove(x, y);
        return;
    }
    case 7: {
        // Width and height choose separately between 0 to 2048 and any integer, so a normal width
        // can meet a negative height.
        const int w = in.Bool() ? in.U16() % 2049 : in.Int(), h = in.Bool() ? in.U16() % 2049 : in.Int();
        Call("SetViewSize" + Args({I(w), I(h)}));
        (void)e.SetViewSize(w, h);
        return;
    }
    case 8: case 9: {
        static constexpr int kKeys[] = {16, 17, 32, 37, 38, 39, 40, 27, 107, 187, 65, 87, 83, 68, 0, 255};
        const int key = in.Below(4) == 0 ? in.Int() : kKeys[in.Below(16)];
        const int flags = in.Bool() ? 0x4000 : in.Int();
        Call((op == 8 ? "OnKeyDown" : "OnKeyUp") + Args({I(key), "0", I(flags)}));
        // Any key code counts as held, even one the engine ignores, and a release of a different
        // key balances it.
        Held(keysHeld_, op == 8);
        (void)(op == 8 ? e.OnKeyDown(key, 0, flags) : e.OnKeyUp(key, 0, flags));
        return;
    }
    case 10: case 11: case 12: {  // frames are the commonest call
        // A frame advances 0 to 255 ms, or up to 4999 ms on one draw in four. Twelve of the
        // longest frames make 59988 ms, so passing the 60000 ms limit takes at least thirteen.
        const int ms = in.Below(4) == 0 ? in.U16() % 5000 : in.U8();
        const int flags = in.Below(4) == 0 ? in.Int() : in.Below(4);
        const bool unsetRedraw = in.Bool();
        // The clock moves before Update so that the frame sees the new time. No other call here
        // advances it.
        clock_->Advance(static_cast<uint64_t>(ms));
        Call("+" + I(ms) + "ms Update" + Args({I(flags), unsetRedraw ? "true" : "false", "0"}));
        return e.Update(flags, unsetRedraw, 0);
    }
    case 13: Call("CreateFacetor"); return e.CreateFacetor();
    case 14: {
        const bool show = in.Bool();
        const int kind = in.Below(2) == 0 ? in.Int() : in.Below(9);
        Call("ShowHelmring" + Args({show ? "true" : "false", I(kind)}));
        return e.ShowHelmring(show, kind);
    }
    case 15: {
        int kind = -1;
        Call("GetHelmringKind");
        (void)e.GetHelmringKind(in.Bool() ? &kind : nullptr);
        return;
    }
    case 16: {
        FacetorParams p;
        p.enabled = in.Int();
        p.corner = in.Int();
        p.sizeIndex = in.Int();
        p.inactiveOpacityIndex = in.Int();
        // One byte sets eight switches and is logged as a number: 133 is 128 + 4 + 1, so
        // labelStyle, animateTransitions and dragOrbitOption are on.
        const uint8_t bits = in.U8();
        p.dragOrbitOption = bits & 1, p.fitAfterTransition = bits & 2, p.animateTransitions = bits & 4;
        p.keepUpright = bits & 8, p.compassShown = bits & 16, p.focusLocked = bits & 32;
        p.labelShown = bits & 64, p.labelStyle = bits & 128;
        // Up to 39 copies of one 16-bit value, which may be zero or half a surrogate pair. The
        // label does not appear in the log line.
        p.label = std::wstring(in.U8() % 40, static_cast<wchar_t>(in.U16()));
        p.northAngle = in.Double();
        Call("SetFacetorParams" + Args({I(p.enabled), I(p.corner), I(p.sizeIndex), I(p.inactiveOpacityIndex),
                                        I(bits), FloatText(static_cast<float>(p.northAngle))}));
        e.SetFacetorParams(p);
        // Reads the parameters straight back to exercise the getter on what was just stored; the
        // values are not compared.
        FacetorParams back;
        return e.GetFacetorParams(back);
    }
    case 17: {
        CHelmringParams p;
        p.bigWheelSize = in.Int(), p.miniWheelSize = in.Int(), p.bigWheelScale = in.Int();
        p.miniWheelScale = in.Int(), p.factorTenths = in.Int();
        // Only the low six bits are used, although the log shows the whole number: 65 sets
        // showMessages alone.
        const uint16_t bits = in.U16();
        p.showMessages = bits & 1, p.invertLook = bits & 2, p.zoomLimitToFocus = bits & 4;
        p.flyConstrainPitch = bits & 8, p.keepSceneUpright = bits & 16, p.pivotAtBoundsCenter = bits & 32;
        Call("SetHelmringParams" + Args({I(p.bigWheelSize), I(p.miniWheelSize), I(p.bigWheelScale),
                                         I(p.miniWheelScale), I(p.factorTenths), I(bits)}));
        e.SetHelmringParams(p);
        CHelmringParams back;
        return e.GetHelmringParams(back);
    }
    case 18: {
        int x = 0, y = 0;
        // Both pointers are null or neither is.
        const bool null = in.Bool();
        Call("GetHelmringPosition");
        (void)e.GetHelmringPosition(null ? nullptr : &x, null ? nullptr : &y);
        return;
    }
    case 19: {
        const int kind = in.Below(2) == 0 ? in.Int() : in.Below(7);
        INavoraTrigger* out = nullptr;
        Call("GetTrigger" + Args({I(kind)}));
        e.GetTrigger(kind, &out);
        // A request that yields nothing leaves the earlier trigger in use for HostChange.
        if (out != nullptr) trigger_ = out;
        return;
    }
    case 20: {
        const bool set = in.Bool();
        Call(std::string("SetHostUi(") + (set ? "ui)" : "null)"));
        return e.SetHostUi(set ? &hostUi_ : nullptr);
    }
    case 21: Call("SetSettingHostCamera"); return e.SetSettingHostCamera(in.Bool());
    case 22: Call("OnSceneChanged"); return e.OnSceneChanged();
    case 23: Call("SaveRewindHistory"); return e.SaveRewindHistory();
    case 24: Call("RestoreRewindHistory"); return e.RestoreRewindHistory();
    case 25: Call("flags"); e.SetHostFlag(in.Bool()), e.SetBindingFlag(in.Bool()), e.SetInvertZoom(in.Bool());
        (void)e.GetHostFlag(), (void)e.GetBindingFlag(), (void)e.IsSettingHostCamera(), (void)e.HasPivot();
        (void)e.IsHelmringHidden(), (void)e.WasHelmringKindGiven(), (void)e.IsFacetorOnFace(), (void)e.AreAxesCustom();
        return;
    case 26: Call("TakeCursor"); return e.TakeCursor();
    case 27: case 28: case 29: case 30: {
        in.Floats3(v);
        static const char* const kNames[] = {"SetUpAxis", "SetFrontAxis", "LookAtPoint", "SetPivotPoint"};
        Call(kNames[op - 27] + Args({F3(v)}));
        if (op == 27) e.SetUpAxis(v);
        if (op == 28) e.SetFrontAxis(v);
        if (op == 29) e.LookAtPoint(v);
        if (op == 30) e.SetPivotPoint(v);
        return;
    }
    case 31: Call("UpdateFacetorFocus"); return e.UpdateFacetorFocus(in.Bool());
    case 32: Call("LevelView"); return e.LevelView();
    case 33: Call("TakeAxesFromView"); return e.TakeAxesFromView();
    case 34: Call("ResetAxes"); return e.ResetAxes();
    case 35: Call("StoreHomeView"); return e.StoreHomeView();
    case 36: Call("ZoomStep"); return e.ZoomStep(in.Bool());
    case 37: Call("Invalidate"); e.Invalidate(); return e.Invalidate2();
    case 38: Call("Paint"); return e.Paint();
    case 39: Call("BeginRewindChange"); return e.BeginRewindChange();
    case 40: Call("EndRewindChange"); return e.EndRewindChange();
    case 41: Call("SetRefreshPivotOnRelease"); return e.SetRefreshPivotOnRelease(in.Bool());
    case 42: {
        const float delta = in.Float();
        Call("OnMouseWheel" + Args({FloatText(delta)}));
        return adapter_->OnMouseWheel(delta);
    }
    case 43: Call("FitView"); return adapter_->FitView();
    case 44: Call("Reserved16/22"); e.Reserved16(in.Int(), in.Int()); return e.Reserved22(in.Int(), in.Int());
    case 45:  // another owner takes a reference and gives it back later
        // The count climbs from 1 to 4 and then alternates between 3 and 4. This case therefore
        // never gives up the last reference, and the engine lives until the closing loop of Run
        // releases what is left.
        if (expectedCount_ < 4) {
            Call("AddReference");
            ++expectedCount_;
            (void)instance_->AddReference();
        } else {
            Call("Release");
            --expectedCount_;
            e.Release();
        }
        return;
    case 48: case 49: case 50: case 51: return ExportedCall(in, op - 48);
    default: return HostChange(in);
    }
}

// The exported functions of NavoraTools.h and NavoraCube.h, each on the engine as it is
// (attached or not), with ids and positions inside and outside their ranges.
inline void EngineCallStream::ExportedCall(FuzzBytes& in, int group) {
    INavoraEngine* e = engine_;
    switch (group) {
    case 0: {
        // The usual draw covers -1 to kNavoraToolCount, one step outside the valid ids at each
        // end; one draw in four takes any integer.
        const int id = in.Below(4) == 0 ? in.Int() : in.Below(kNavoraToolCount + 2) - 1;
        switch (in.Below(4)) {
        case 0: Call("NavoraRegisterTools"); (void)NavoraRegisterTools(e); return;
        case 1: Call("NavoraSelectTool" + Args({I(id)})); (void)NavoraSelectTool(e, id); return;
        case 2: Call("NavoraGetSelectedTool"); (void)NavoraGetSelectedTool(e); return;
        default: Call("NavoraGetToolState" + Args({I(id)})); (void)NavoraGetToolState(e, id); return;
        }
    }
    case 1: {
        if (in.Bool()) {
            const bool down = in.Bool();
            Call(std::string("NavoraToolPlusKey(") + (down ? "true)" : "false)"));
            (void)NavoraToolPlusKey(e, down);
            return;
        }
        const int x = in.Pixel(), y = in.Pixel();
        // Usually a multiple of 120 from -360 to 360: a draw of 5 gives (5 - 3) * 120 = 240, and 3
        // gives a wheel event with no movement.
        const int delta = in.Below(4) == 0 ? in.Int() : (in.Below(7) - 3) * 120;
        Call("NavoraToolMouseWheel" + Args({I(x), I(y), I(delta)}));
        (void)NavoraToolMouseWheel(e, x, y, delta);
        return;
    }
    case 2: {
        switch (in.Below(3)) {
        case 0: {
            NavoraCubeState state;
            Call("NavoraGetCubeState");
            (void)NavoraGetCubeState(e, in.Bool() ? &state : nullptr);
            return;
        }
        case 1: {
            const int button = in.Below(4) == 0 ? in.Int() : in.Below(kNavoraCubeButtonCount + 2) - 1;
            NavoraCubeRect rect;
            Call("NavoraGetCubeButton" + Args({I(button)}));
            (void)NavoraGetCubeButton(e, button, in.Bool() ? &rect : nullptr);
            return;
        }
        default: Call("NavoraCubeGoHome"); (void)NavoraCubeGoHome(e); return;
        }
    }
    default: {
        // The host then moves the mouse to the pixel found, as a host that clicks regions does.
        const int index = in.Below(4) == 0 ? in.Int() : in.Below(kNavoraCubeIndexCount + 2) - 1;
        // Read before the search, so the same bytes are consumed whether or not the region is
        // found.
        const bool move = in.Bool();
        int x = 0, y = 0;
        Call("NavoraFindCubeRegion" + Args({I(index)}));
        // The search comes first in the condition so that it runs even when no move follows. The
        // move uses x and y only after a successful search.
        if (NavoraFindCubeRegion(e, index, &x, &y) && move) {
            Call("OnMouseMove" + Args({I(x), I(y)}));
            (void)e->OnMouseMove(x, y);
        }
        return;
    }
    }
}

}  // namespace Navora::testing
