// FuzzBytes: reads numbers of every kind out of a byte string, favouring the values that
// break arithmetic (NaN, infinities, the ends of the int range, zero, denormals) over the
// plain ones. An exhausted string reads as zeros, so every byte string is a valid input.
//
//   FuzzBytes in(data, size);
//   int x = in.Int();       // small, extreme or any 32-bit value
//   float f = in.Float();   // NaN, ±inf, huge, tiny, small or any bit pattern
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace Navora::testing {

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }

    uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    bool Bool() { return (U8() & 1) != 0; }
    // 0..n-1 (n > 0).
    int Below(int n) { return static_cast<int>(U8() % static_cast<unsigned>(n)); }

    // An int: small (-128..127), one of the range's edges, or any 32-bit pattern.
    int Int() {
        static constexpr int kEdges[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 0,
                                         1 << 30, -(1 << 30), 65535, 100000};
        const int kind = Below(8);
        if (kind < 4) return static_cast<int8_t>(U8());
        if (kind == 4) return kEdges[Below(8)];
        return static_cast<int>(U32());
    }
    // A pixel position: mostly inside a view of up to 1024 pixels, sometimes any int.
    int Pixel() { return Below(8) < 6 ? static_cast<int>(U16() % 1024u) : Int(); }

    // A float: a special value, a small multiple of 1/8, or any bit pattern.
    float Float() {
        static constexpr float kSpecial[] = {std::numeric_limits<float>::quiet_NaN(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(),
                                             0.0f,
                                             -0.0f,
                                             std::numeric_limits<float>::max(),
                                             -std::numeric_limits<float>::max(),
                                             std::numeric_limits<float>::min(),
                                             std::numeric_limits<float>::denorm_min(),
                                             1e30f,
                                             -1e30f,
                                             1e-30f};
        const int kind = Below(8);
        if (kind == 0) return kSpecial[Below(12)];
        if (kind < 6) return static_cast<float>(static_cast<int8_t>(U8())) / 8.0f;
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    double Double() { return Below(4) == 0 ? static_cast<double>(U32()) * 1e-3 - 2e6 : static_cast<double>(Float()); }

    void Floats3(float (&out)[3]) {
        for (float& f : out) f = Float();
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A float as text that round-trips ("nan", "inf", "1e+30").
inline std::string FloatText(float f) {
    if (std::isnan(f)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

}  // namespace Navora::testing
