#include "dialogs/ramp.h"

#include <cmath>

namespace q::look {

uint32_t RampColour(uint32_t start, uint32_t end, int i, int count) {
    if (count <= 0) return start & 0xFFFFFF;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int s = int((start >> shift) & 0xFF);
        int e = int((end >> shift) & 0xFF);
        double v = s + double(i) * double(e - s) / double(count);
        long c = std::lround(v);
        if (c < 0) c = 0;
        if (c > 255) c = 255;
        out |= uint32_t(c) << shift;
    }
    return out;
}

std::pair<int, int> CentredPosition(int screenWide, int screenDeep, int windowWide, int windowDeep) {
    return {(screenWide - windowWide) / 2, (screenDeep - windowDeep) / 2};
}

}  // namespace q::look
