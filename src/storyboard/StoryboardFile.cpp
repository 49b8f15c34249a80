/*
 * Converts a storyboard tree to JSON text and back. Saving walks root, sequences, shots and
 * keyframes and builds one JSON document from nested values. Loading parses the text, then walks
 * the document in the same nesting, passing down the path of the current value so that a refusal
 * can name it. A refused value throws, which abandons the half-built tree, and the public load
 * function turns the exception into a message and a false result. Writer and readers share their
 * key names only as literals, so a renamed or added key has to change on both sides.
 */
#include "storyboard/StoryboardFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/canvas/Utf8.h"

namespace Navora {

using nlohmann::json;

// [text]
std::string ToUtf8(const std::wstring& text) { return navora::platform::canvas::WideToUtf8(text); }

// Decodes one code point per turn: the lead byte gives the number of continuation bytes and the
// top bits of the value. The result is built in a local string, so `out` keeps its old content
// when malformed input is refused. An empty text gives an empty name.
bool FromUtf8(std::string_view text, std::wstring& out) {
    std::wstring result;
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t c = 0;
        if (b0 < 0x80) {
            // Two-byte leads start at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms
            // of ASCII. Bytes 0x80 to 0xBF, continuation bytes without a lead, reach the final
            // else as well.
            c = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0) {
            extra = 1;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            extra = 2;
            c = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 < 0xF5) {
            // Leads from 0xF5 up would always give values past U+10FFFF. 0xF4 still can, so the
            // range check after the loop is needed too.
            extra = 3;
            c = b0 & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text, before the loop below reads past it.
        // With 2 bytes left and a three-byte lead, 0 + 2 >= 2 refuses.
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC, c goes from 0x2 to 0x82 to
            // 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        result += static_cast<wchar_t>(c);
        i += static_cast<size_t>(extra) + 1;
    }
    out = std::move(result);
    return true;
}

namespace {

// [saving]
json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

json Frame(const CameraFrame& f) {
    // Each inner pair starts with a string, which makes the library build an object here and not a
    // list. ReadFrame requires all of these keys.
    return json{{"eye", Vec(f.eye)},
                {"target", Vec(f.target)},
                {"up", Vec(f.up)},
                {"pivot", Vec(f.pivot)},
                {"halfAngleX", f.halfAngleX},
                {"halfAngleY", f.halfAngleY},
                {"fieldWidth", f.fieldWidth},
                {"fieldHeight", f.fieldHeight},
                {"projection", f.projection},
                {"orthoOnAligned", f.orthoOnAligned},
                {"projectionBlend", f.projectionBlend}};
}

// The start view is stored under "start", not under its field name. ReadShot refuses a shot that
// lacks one of these keys, so the keyframes list is written even when it is empty.
json Shot(const StoryboardShot& s) {
    json keyframes = json::array();
    for (const StoryboardKeyframe& k : s.keyframes) keyframes.push_back(json{{"time", k.time}, {"view", Frame(k.view)}});
    return json{{"name", ToUtf8(s.name)},
                {"motion", s.motion},
                {"anchor", s.anchor},
                {"duration", s.duration},
                {"amount", s.amount},
                {"angle", s.angle},
                {"amount2", s.amount2},
                {"flag", s.flag},
                {"extent", s.extent},
                {"angle2", s.angle2},
                {"transitionKind", s.transitionKind},
                {"transitionDuration", s.transitionDuration},
                {"start", Frame(s.startView)},
                {"keyframes", std::move(keyframes)}};
}

// [loading] Each reader throws a Problem naming the path of the value it refused.
struct Problem {
    // Path and reason together, copied unchanged into the caller's `problem` by
    // LoadStoryboardText.
    std::string text;
};

// Never returns, so the readers can use a value straight after their check without an else branch.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) { throw Problem{path + ": " + what}; }

// The result refers into the parsed document and is valid only while that document lives. Callers
// check that the parent is an object first.
const json& Member(const json& object, const std::string& path, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) Refuse(path, std::string("missing \"") + key + "\"");
    return *it;
}

// Builds paths such as "sequences[0].name". At the top level the path is empty and the key stands
// alone, without a leading dot.
std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

const json& Object(const json& parent, const std::string& path, const char* key) {
    const json& v = Member(parent, path, key);
    if (!v.is_object()) Refuse(Join(path, key), "not an object");
    return v;
}

const json& Array(const json& parent, const std::string& path, const char* key) {
    const json& v = Member(parent, path, key);
    if (!v.is_array()) Refuse(Join(path, key), "not a list");
    return v;
}

// Both bounds are inclusive. Whole numbers such as 3 are accepted too and converted to double.
double Real(const json& v, const std::string& path, double lo, double hi) {
    if (!v.is_number()) Refuse(path, "not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) Refuse(path, "out of range");
    return d;
}

double Real(const json& parent, const std::string& path, const char* key, double lo = -1e300, double hi = 1e300) {
    return Real(Member(parent, path, key), Join(path, key), lo, hi);
}

int32_t Int(const json& parent, const std::string& path, const char* key, int32_t lo, int32_t hi, const char* what) {
    const json& v = Member(parent, path, key);
    // Checks how the number was written, not just its value: 3.0 is stored as a floating-point
    // number and is refused.
    if (!v.is_number_integer()) Refuse(Join(path, key), "not a whole number");
    // Read as 64 bits so that the range check comes before the narrowing: 4294967296 is refused
    // here, where a direct cast to 32 bits would give 0.
    const auto i = v.get<int64_t>();
    if (i < lo || i > hi) Refuse(Join(path, key), std::to_string(i) + " is not " + what);
    return static_cast<int32_t>(i);
}

bool Bool(const json& parent, const std::string& path, const char* key) {
    const json& v = Member(parent, path, key);
    if (!v.is_boolean()) Refuse(Join(path, key), "not true or false");
    return v.get<bool>();
}

std::wstring Name(const json& parent, const std::string& path) {
    const json& v = Member(parent, path, "name");
    if (!v.is_string()) Refuse(Join(path, "name"), "not a text");
    std::wstring out;
    if (!FromUtf8(v.get_ref<const std::string&>(), out)) Refuse(Join(path, "name"), "not UTF-8");
    return out;
}

// The length is checked before the elements are indexed. A bad element is named by its position,
// as in "sequences[0].shots[1].start.eye[2]".
Vector3 ReadVec(const json& parent, const std::string& path, const char* key) {
    const json& v = Member(parent, path, key);
    const std::string at = Join(path, key);
    if (!v.is_array() || v.size() != 3) Refuse(at, "not a list of three numbers");
    return Vector3(Real(v[0], at + "[0]", -1e300, 1e300), Real(v[1], at + "[1]", -1e300, 1e300),
                   Real(v[2], at + "[2]", -1e300, 1e300));
}

CameraFrame ReadFrame(const json& parent, const std::string& path, const char* key) {
    const json& o = Object(parent, path, key);
    const std::string at = Join(path, key);
    CameraFrame f;
    f.eye = ReadVec(o, at, "eye");
    f.target = ReadVec(o, at, "target");
    f.up = ReadVec(o, at, "up");
    f.pivot = ReadVec(o, at, "pivot");
    f.halfAngleX = Real(o, at, "halfAngleX", -180.0, 180.0);
    f.halfAngleY = Real(o, at, "halfAngleY", -180.0, 180.0);
    f.fieldWidth = Real(o, at, "fieldWidth");
    f.fieldHeight = Real(o, at, "fieldHeight");
    // Checked as a signed number first, so that -1 is refused before the cast could make it a
    // large unsigned value.
    f.projection = static_cast<uint32_t>(Int(o, at, "projection", 0, 1, "a projection (0 perspective, 1 orthographic)"));
    f.orthoOnAligned = Bool(o, at, "orthoOnAligned");
    f.projectionBlend = Real(o, at, "projectionBlend", 0.0, 1.0);
    return f;
}

std::unique_ptr<StoryboardShot> ReadShot(const json& s, const std::string& at) {
    if (!s.is_object()) Refuse(at, "not an object");
    // The start view is read first because the shot is constructed from it. When several members
    // are bad, the one read first is therefore the one reported.
    auto shot = std::make_unique<StoryboardShot>(ReadFrame(s, at, "start"));
    shot->name = Name(s, at);
    // The bound follows kShotMotionCount, but the "0..10" in the message is plain text and has to
    // be changed along with it.
    shot->motion = Int(s, at, "motion", 0, kShotMotionCount - 1, "a motion (0..10)");
    shot->anchor = Int(s, at, "anchor", 0, 2, "an anchor (0..2)");
    shot->duration = Real(s, at, "duration", 0.0, 1e9);
    shot->amount = Real(s, at, "amount");
    shot->angle = Real(s, at, "angle");
    shot->amount2 = Real(s, at, "amount2");
    shot->flag = Bool(s, at, "flag");
    shot->extent = Real(s, at, "extent");
    shot->angle2 = Real(s, at, "angle2");
    // The whole 32-bit range is accepted, since values other than 0 and 1 are meaningful: they
    // stand for no fade.
    shot->transitionKind = Int(s, at, "transitionKind", INT32_MIN, INT32_MAX, "a whole number");
    shot->transitionDuration = Real(s, at, "transitionDuration", 0.0, 1e9);
    // The list must be present for shots of other motions as well, though it may be empty. The
    // frames keep their order in the file.
    const json& keyframes = Array(s, at, "keyframes");
    for (size_t k = 0; k < keyframes.size(); ++k) {
        const std::string kat = Join(at, "keyframes") + "[" + std::to_string(k) + "]";
        if (!keyframes[k].is_object()) Refuse(kat, "not an object");
        StoryboardKeyframe frame;
        frame.time = Real(keyframes[k], kat, "time", 0.0, 1e9);
        frame.view = ReadFrame(keyframes[k], kat, "view");
        shot->keyframes.push_back(frame);
    }
    return shot;
}

std::unique_ptr<StoryboardRoot> ReadRoot(const json& doc) {
    if (!doc.is_object()) Refuse("the file", "not a JSON object");
    const auto format = doc.find("format");
    // The order of these tests matters: the iterator is checked before it is used, and the type
    // before get_ref, which throws on a value that is not a string.
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != kStoryboardFormat) {
        Refuse("format", std::string("not a storyboard file (\"format\" is not \"") + kStoryboardFormat + "\")");
    }
    // The version is settled before the content is read, so a newer file is reported as newer and
    // not as having some missing or unknown value. The upper bound is left wide here to let the
    // next check give that message.
    const int32_t version = Int(doc, "", "version", 1, INT32_MAX, "a version");
    if (version > kStoryboardFileVersion) {
        Refuse("version", std::to_string(version) + " is newer than this program reads (" +
                              std::to_string(kStoryboardFileVersion) + ")");
    }
    auto root = std::make_unique<StoryboardRoot>(Name(doc, ""));
    // An empty list is accepted here: a storyboard may have no sequences, while a sequence must
    // have shots.
    const json& sequences = Array(doc, "", "sequences");
    for (size_t i = 0; i < sequences.size(); ++i) {
        const std::string at = "sequences[" + std::to_string(i) + "]";
        if (!sequences[i].is_object()) Refuse(at, "not an object");
        auto sequence = std::make_unique<StoryboardSequence>(Name(sequences[i], at));
        const json& shots = Array(sequences[i], at, "shots");
        // The storyboard never keeps an empty sequence (its last shot takes it along), and
        // playback could not start at one.
        if (shots.empty()) Refuse(Join(at, "shots"), "a sequence without shots");
        for (size_t j = 0; j < shots.size(); ++j) {
            sequence->Append(ReadShot(shots[j], at + ".shots[" + std::to_string(j) + "]"));
        }
        root->Append(std::move(sequence));
    }
    return root;
}

}  // namespace

// Sequences and shots are written in list order, which is the order loading appends them in. The
// list elements are dereferenced and must not be null.
std::string SaveStoryboardText(const StoryboardRoot& root) {
    json sequences = json::array();
    for (const auto& sequence : root.sequences) {
        json shots = json::array();
        for (const auto& shot : sequence->shots) shots.push_back(Shot(*shot));
        sequences.push_back(json{{"name", ToUtf8(sequence->name)}, {"shots", std::move(shots)}});
    }
    const json doc{{"format", kStoryboardFormat},
                   {"version", kStoryboardFileVersion},
                   {"name", ToUtf8(root.name)},
                   {"sequences", std::move(sequences)}};
    // Indents by one space per level. dump throws on strings that are not UTF-8, so the names have
    // to pass through ToUtf8 first.
    return doc.dump(1) + "\n";
}

bool LoadStoryboardText(std::string_view text, std::unique_ptr<StoryboardRoot>& out, std::string& problem) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        problem = "not JSON (at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const json::exception&) {
        problem = "not JSON";
        return false;
    }
    try {
        // The assignment happens only after the whole tree was read, so a throw from any reader
        // leaves the caller's root in place.
        out = ReadRoot(doc);
    } catch (const Problem& p) {
        problem = p.text;
        return false;
    } catch (const json::exception&) {
        problem = "a value of the wrong kind";
        return false;
    }
    return true;
}

}  // namespace Navora
