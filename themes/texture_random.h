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
    // draw() and then gauss(), as those two calls give them; the five steps of
    // the generator are computed from the state at once rather than in a chain.
    double drawThenGauss(int& first) {
        constexpr uint32_t a = 22695477u;
        constexpr uint32_t a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a;
        constexpr uint32_t c2 = a + 1u, c3 = c2 * a + 1u, c4 = c3 * a + 1u, c5 = c4 * a + 1u;
        const uint32_t s = state_;
        const uint32_t s1 = s * a + 1u, s2 = s * a2 + c2, s3 = s * a3 + c3, s4 = s * a4 + c4, s5 = s * a5 + c5;
        state_ = s5;
        first = int((s1 >> 16) & 0x7FFF);
        const int sum = int((s2 >> 16) & 0x7FFF) + int((s3 >> 16) & 0x7FFF) + int((s4 >> 16) & 0x7FFF) +
                        int((s5 >> 16) & 0x7FFF);
        return double(sum) * gaussFac_ - gaussAdd_;  // the sum of four draws is exact either way
    }
    uint32_t state() const { return state_; }
    // Back to a state read by state() (after draws made elsewhere in its order).
    void setState(uint32_t s) { state_ = s; }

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
