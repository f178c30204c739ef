// The transfer curves of a perturbation texture as their controls show them: four
// points per channel over the control's inner rectangle, dragged, reset, or set
// from a colour for all three channels at once.
#pragma once
#include <array>
#include <cstdint>

#include "themes/texture_params.h"

enum class CurveChannel { Red = 0, Green = 1, Blue = 2 };

// The control's client rectangle inset by 6 pixels (right and bottom exclusive).
struct CurveArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    static CurveArea OfClient(int width, int height);
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

std::array<float, 4>& CurveValues(TextureParams& params, CurveChannel channel);

// Where point i (0..3) of a curve with that value lies.
int CurvePointX(const CurveArea& area, int index);
int CurvePointY(const CurveArea& area, float value);
// The value a pointer at height y stands for, held to 0..1.
float CurveValueAt(const CurveArea& area, int y);
// The point under (x, y) (within `reach` pixels), or -1.
int CurvePointAt(const CurveArea& area, const std::array<float, 4>& values, int x, int y, int reach = 6);

// The right-button double click: 0, 0.33, 0.67, 1.
void ResetCurve(TextureParams& params, CurveChannel channel);
// The colour of the three channels' values at point `index` (each x 255, truncated).
uint32_t CurveColourAt(const TextureParams& params, int index);
// The chosen colour: each channel's point `index` (held to 0..3) becomes its
// channel of the colour x 1/255.
void SetCurvePoint(TextureParams& params, CurveChannel channel, int index, uint32_t colour);
