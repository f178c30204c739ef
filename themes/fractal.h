// Fractal cloud textures: up to four layers of spectrally synthesised noise over
// a background colour.
#pragma once
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/dib_layout.h"
#include "themes/texture_params.h"
#include "themes/texture_random.h"

// Side of the noise matrix for a MatrixSize (held to 32..1024 first): the smallest
// power of two not below it.
int FractalMatrixSide(int32_t matrixSize);

// One layer's N x N spectrum and, after transform(), its height field. The
// synthesis makes the spectrum Hermitian (element (N-i, N-j) is the conjugate of
// (i, j)), so only columns 0 to N/2 are stored and the transform is a
// complex-to-real one: its result is real, and the same in every run and every
// process, since its plan is kept in the program (or chosen by rule) and never measured.
class FractalSpectrum {
public:
    explicit FractalSpectrum(int n);
    ~FractalSpectrum();
    FractalSpectrum(const FractalSpectrum&) = delete;
    FractalSpectrum& operator=(const FractalSpectrum&) = delete;
    bool ok() const { return data_ != nullptr; }
    int side() const { return n_; }

    // Before the transform: element (i, j) of the whole spectrum, from the stored
    // half by symmetry.
    std::complex<float> at(int i, int j) const;
    // A stored element, j = 0 to N/2.
    std::complex<float>& stored(int i, int j) const { return data_[size_t(i) * half() + size_t(j)]; }

    // The two-dimensional transform in place: the height at (p, q) becomes the sum
    // over (i, j) of element (i, j) * exp(-2 pi i (ip + jq) / N), unscaled.
    bool transform();
    // After it: the height at (p, q), 0 <= p, q < N.
    float& value(int p, int q) const {
        return fieldRow(p)[q == 0 ? 0 : n_ - q];
    }
    // Row p of the field, its columns in reverse order (column q at n - q, 0 at 0).
    float* fieldRow(int p) const {
        return reinterpret_cast<float*>(data_) + size_t(p == 0 ? 0 : n_ - p) * size_t(n_ + 2);
    }

private:
    size_t half() const { return size_t(n_ / 2 + 1); }
    int n_ = 0;
    std::complex<float>* data_ = nullptr;
};

// Fills the spectrum of one layer from the random numbers `rnd`, seeded with
// `seed`, for fractal dimension `dimension`; the program-wide random numbers
// when none are given.
void SynthesizeFractalSpectrum(FractalSpectrum& s, TextureRandom& rnd, int32_t seed, float dimension);
void SynthesizeFractalSpectrum(FractalSpectrum& s, int32_t seed, float dimension);

// One layer after synthesis and transform: exponent, normalisation to -1..1 and
// the N x N height bytes, row-major.
std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power);
// The same with only rows rowFrom to rowTo - 1 filled (the extremes still come from
// every value); the other rows are 0.
std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power, int rowFrom, int rowTo);
// The same into `g` (made N x N), whose rows outside rowFrom to rowTo - 1 are left as they are.
void FractalHeightBytesInto(FractalSpectrum& s, float power, int rowFrom, int rowTo, std::vector<uint8_t>& g);

// Blends `colour` over the locked 24-bit image where the height bytes lie above
// the middle. The image is the window at (left, top) of a fullWidth x fullHeight
// texture (the whole texture unless given), painted as that texture would be there.
void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& heights, int n, uint32_t colour);
void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& heights, int n, uint32_t colour,
                       int fullWidth, int fullHeight, int left, int top);

// Several layers in order, row by row (the same as one after the other).
struct FractalLayer {
    const std::vector<uint8_t>* heights;
    uint32_t colour;
};
void PaintFractalLayers(void* lockedDib, const std::vector<FractalLayer>& layers, int n, int fullWidth,
                        int fullHeight, int left, int top);

// Types 0 to 3: `colours` is 2 to 5. Null on failure.
DibHandle GenerateFractalTexture(const TextureParams& params, int colours);
// The width x height window at (left, top) of the texture that `params` make at
// fullWidth x fullHeight, made without painting the rest. Null on failure.
DibHandle GenerateFractalWindow(const TextureParams& params, int colours, int fullWidth, int fullHeight, int left,
                                int top, int width, int height);
