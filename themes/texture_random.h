// The random numbers and the long-lived tables of the texture generators. They
// live in one program-wide object; every generator seeds it before each use, so a
// texture depends only on its parameters and size.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>

class TextureRandom {
public:
    static constexpr double kArand = 32767.0;

    void seed(int32_t s) {
        state_ = static_cast<uint32_t>(s);
        gaussAdd_ = std::sqrt(12.0);
        gaussFac_ = 2.0 * gaussAdd_ / (4.0 * kArand);
    }
    // 0 to 32767.
    int draw() {
        state_ = state_ * 22695477u + 1u;
        return int((state_ >> 16) & 0x7FFF);
    }
    // Roughly normal: mean 0, variance 1.
    double gauss() {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) sum += draw();
        return sum * gaussFac_ - gaussAdd_;
    }
    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 0;
    double gaussAdd_ = std::sqrt(12.0);
    double gaussFac_ = 2.0 * std::sqrt(12.0) / (4.0 * kArand);
};

// Gradient tables of the perturbation noise, made from a seed.
struct PerturbNoiseTables {
    bool made = false;
    int32_t seed = 0;
    std::array<float, 34> gx{}, gy{};
    std::array<int, 34> p{};
};

struct TextureGeneratorState {
    TextureRandom random;
    PerturbNoiseTables noise;
    bool fbmWeightsMade = false;
    std::array<float, 9> fbmWeights{};

    // Back to the state of a fresh program run.
    void reset() { *this = TextureGeneratorState{}; }
};

// The one instance. The generators run on one thread at a time.
TextureGeneratorState& TextureState();
