#include "themes/transfer_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CurveArea CurveArea::OfClient(int width, int height) { return CurveArea{6, 6, std::max(6, width - 6), std::max(6, height - 6)}; }

std::array<float, 4>& CurveValues(TextureParams& params, CurveChannel channel) {
    switch (channel) {
    case CurveChannel::Green: return params.ColorGreen;
    case CurveChannel::Blue: return params.ColorBlue;
    case CurveChannel::Red: break;
    }
    return params.ColorRed;
}

int CurvePointX(const CurveArea& area, int index) { return area.left + (area.width() / 3) * index; }

int CurvePointY(const CurveArea& area, float value) {
    const double v = std::isfinite(value) ? std::clamp(double(value), -4.0, 4.0) : 0.0;
    return area.bottom - int(area.height() * v);
}

float CurveValueAt(const CurveArea& area, int y) {
    if (area.height() <= 0) return 0.0f;
    return std::clamp(float(area.bottom - y) / float(area.height()), 0.0f, 1.0f);
}

int CurvePointAt(const CurveArea& area, const std::array<float, 4>& values, int x, int y, int reach) {
    int best = -1, bestDistance = 0;
    for (int i = 0; i < 4; ++i) {
        const int dx = std::abs(x - CurvePointX(area, i)), dy = std::abs(y - CurvePointY(area, values[size_t(i)]));
        if (dx > reach || dy > reach) continue;
        if (best < 0 || dx + dy < bestDistance) best = i, bestDistance = dx + dy;
    }
    return best;
}

void ResetCurve(TextureParams& params, CurveChannel channel) {
    CurveValues(params, channel) = {0.0f, 0.33f, 0.67f, 1.0f};
}

uint32_t CurveColourAt(const TextureParams& params, int index) {
    const size_t i = size_t(std::clamp(index, 0, 3));
    auto channel = [&](float v) {
        const double c = std::isfinite(v) ? std::clamp(double(v), 0.0, 1.0) * 255.0 : 0.0;
        return uint32_t(c);
    };
    return channel(params.ColorRed[i]) | channel(params.ColorGreen[i]) << 8 | channel(params.ColorBlue[i]) << 16;
}

void SetCurvePoint(TextureParams& params, CurveChannel channel, int index, uint32_t colour) {
    const int shift = 8 * int(channel);
    CurveValues(params, channel)[size_t(std::clamp(index, 0, 3))] = float((colour >> shift) & 0xFF) * (1.0f / 255.0f);
}
