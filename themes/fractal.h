// Fractal cloud textures: up to four layers of spectrally synthesised noise over
// a background colour.
#pragma once
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/dib_layout.h"
#include "themes/texture_params.h"

// Side of the noise matrix for a MatrixSize (held to 32..1024 first): the smallest
// power of two not below it.
int FractalMatrixSide(int32_t matrixSize);

// Complex N x N spectrum in FFTW's memory, row-major, N*N + 1 elements zeroed.
class FractalSpectrum {
public:
    explicit FractalSpectrum(int n);
    ~FractalSpectrum();
    FractalSpectrum(const FractalSpectrum&) = delete;
    FractalSpectrum& operator=(const FractalSpectrum&) = delete;
    bool ok() const { return data_ != nullptr; }
    int side() const { return n_; }
    std::complex<float>* data() const { return data_; }
    std::complex<float>& at(int i, int j) const { return data_[size_t(i) * size_t(n_) + size_t(j)]; }

    // The two-dimensional transform in place: element (p, q) becomes the sum over
    // (i, j) of element (i, j) * exp(-2 pi i (ip + jq) / N), unscaled.
    bool transform();

private:
    int n_ = 0;
    std::complex<float>* data_ = nullptr;
};

// Fills the spectrum of one layer from the program-wide random numbers, seeded
// with `seed`, for fractal dimension `dimension`.
void SynthesizeFractalSpectrum(FractalSpectrum& s, int32_t seed, float dimension);

// One layer after synthesis and transform: exponent, normalisation to -1..1 and
// the N x N height bytes.
std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power);

// Blends `colour` over the locked 24-bit image where the height bytes lie above
// the middle.
void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& heights, int n, uint32_t colour);

// Types 0 to 3: `colours` is 2 to 5. Null on failure.
DibHandle GenerateFractalTexture(const TextureParams& params, int colours);
