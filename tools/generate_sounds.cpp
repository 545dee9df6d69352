// Writes the game's small sound effects as mono 22050 Hz WAV files, synthesised from noise and
// decaying tones with a fixed seed, so the output is the same on every run.
//
//   generate_sounds [output dir]      (default: content/sounds)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;

/// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    double Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t _state;
};

/// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff) : _a(1.0 - std::exp(-2.0 * PI * cutoff / SAMPLE_RATE)) {}
    double Step(double x) { return _y += _a * (x - _y); }

private:
    double _a;
    double _y = 0;
};

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

/// Writes samples in [-1, 1] as a PCM WAV of 8 (unsigned) or 16 (signed) bits.
bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples, int bits) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    out.write("RIFF", 4);
    PutLe(out, 36 + dataSize, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, SAMPLE_RATE, 4);
    PutLe(out, SAMPLE_RATE * bytesPerSample, 4);
    PutLe(out, bytesPerSample, 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    out.write("data", 4);
    PutLe(out, dataSize, 4);
    for (double s : samples) {
        const double c = std::clamp(s, -1.0, 1.0);
        if (bits == 8) PutLe(out, static_cast<std::uint32_t>(std::lround(c * 127.0) + 128), 1);
        else
            PutLe(out,
                  static_cast<std::uint32_t>(
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0)))),
                  2);
    }
    return static_cast<bool>(out);
}

/// `seconds` of samples from `f(t)`, with a 2 ms fade-out so the clip ends without a click, scaled
/// so the loudest sample reaches `peak`.
std::vector<double> Render(double seconds, double peak, const std::function<double(double)>& f) {
    const int count = static_cast<int>(seconds * SAMPLE_RATE);
    const int fade = SAMPLE_RATE / 500;
    std::vector<double> out(static_cast<std::size_t>(count));
    double loudest = 1e-9;
    for (int i = 0; i < count; ++i) {
        double s = f(static_cast<double>(i) / SAMPLE_RATE);
        if (i >= count - fade) s *= static_cast<double>(count - i) / fade;
        out[static_cast<std::size_t>(i)] = s;
        loudest = std::max(loudest, std::abs(s));
    }
    for (double& s : out) s *= peak / loudest;
    return out;
}

std::vector<double> Footstep() {
    Noise noise(11);
    LowPass lp(700);
    return Render(0.14, 0.7, [&](double t) {
        const double body = std::sin(2 * PI * 85 * t) * std::exp(-t * 45);
        const double scuff = lp.Step(noise.Next()) * std::exp(-t * 30);
        return std::min(1.0, t * 400) * (0.6 * body + 1.4 * scuff);
    });
}

std::vector<double> HitBody() {
    Noise noise(23);
    LowPass lp(1200);
    double phase = 0;
    return Render(0.18, 0.85, [&](double t) {
        phase += 2 * PI * (110 - 220 * t) / SAMPLE_RATE;
        const double thump = std::sin(phase) * std::exp(-t * 28);
        const double slap = lp.Step(noise.Next()) * std::exp(-t * 60);
        return thump + 0.8 * slap;
    });
}

std::vector<double> HitProp() {
    Noise noise(37);
    return Render(0.15, 0.8, [&](double t) {
        const double knock =
            std::sin(2 * PI * 420 * t) * std::exp(-t * 35) + 0.6 * std::sin(2 * PI * 655 * t) * std::exp(-t * 50);
        const double tick = noise.Next() * std::exp(-t * 400);
        return knock + 0.5 * tick;
    });
}

std::vector<double> BreakWood() {
    Noise noise(41);
    Noise timing(43);
    LowPass lp(2500);
    double crackle = 0;
    return Render(0.45, 0.85, [&](double t) {
        // Sparse cracks, denser at the start, each a short burst ringing near 900 Hz.
        if (timing.Next() > 1.0 - 0.012 * std::exp(-t * 5)) crackle = 1.0;
        crackle *= 0.9965;
        const double ring = std::sin(2 * PI * 900 * t + 3 * std::sin(2 * PI * 37 * t));
        return lp.Step(noise.Next()) * crackle * (0.7 + 0.3 * ring) +
               0.3 * std::sin(2 * PI * 140 * t) * std::exp(-t * 18);
    });
}

std::vector<double> Explosion() {
    Noise noise(53);
    LowPass lp(500);
    LowPass rumble(120);
    double phase = 0;
    return Render(1.1, 0.95, [&](double t) {
        phase += 2 * PI * (70 - 35 * t) / SAMPLE_RATE;
        const double boom = std::sin(phase) * std::exp(-t * 4);
        const double n = noise.Next();
        const double blast = lp.Step(n) * std::exp(-t * 3.5);
        return std::min(1.0, t * 300) * (0.8 * boom + 2.0 * blast + 3.0 * rumble.Step(n) * std::exp(-t * 2));
    });
}

std::vector<double> FootstepSoft() {
    Noise noise(13);
    LowPass lp(450);
    return Render(0.12, 0.55, [&](double t) {
        const double body = std::sin(2 * PI * 70 * t) * std::exp(-t * 50);
        const double scuff = lp.Step(noise.Next()) * std::exp(-t * 38);
        return std::min(1.0, t * 300) * (0.5 * body + 1.6 * scuff);
    });
}

/// A short voiced grunt: a falling pitch through two vowel-like resonances, with breath noise.
std::vector<double> Voice(std::uint32_t seed, double seconds, double startPitch, double endPitch, double decay) {
    Noise noise(seed);
    LowPass breath(1800);
    double phase = 0;
    return Render(seconds, 0.8, [&, seconds](double t) {
        const double pitch = startPitch + (endPitch - startPitch) * (t / seconds);
        phase += 2 * PI * pitch / SAMPLE_RATE;
        double voiced = 0;
        for (int h = 1; h <= 12; ++h) {
            const double f = pitch * h;
            const double formant =
                std::exp(-std::pow((f - 700) / 260, 2)) + 0.6 * std::exp(-std::pow((f - 1200) / 320, 2));
            voiced += formant * std::sin(phase * h) / h;
        }
        const double envelope = std::min(1.0, t * 60) * std::exp(-t * decay);
        return envelope * (voiced + 0.15 * breath.Step(noise.Next()));
    });
}

std::vector<double> Hurt() { return Voice(61, 0.32, 230, 170, 6); }

std::vector<double> Death() { return Voice(67, 0.75, 200, 95, 3); }

/// A head monster's low, slow groan as it dies, and its deep roar when its fight starts.
std::vector<double> HeadDeath() { return Voice(83, 1.1, 120, 45, 2); }

std::vector<double> HeadSpawn() { return Voice(89, 0.9, 90, 140, 5); }

std::vector<double> Click() {
    return Render(0.03, 0.6, [](double t) { return std::sin(2 * PI * 2000 * t) * std::exp(-t * 180); });
}

/// A gunshot: a sharp noise crack over a falling low thump, with a short noisy tail. `weight` above 1
/// gives a heavier, longer report.
std::vector<double> Gunshot(std::uint32_t seed, double weight) {
    Noise noise(seed);
    LowPass crackFilter(6000 / weight);
    LowPass tailFilter(900 / weight);
    double phase = 0;
    return Render(0.22 * weight, 0.95, [&](double t) {
        phase += 2 * PI * (150 / weight - 260 * t) / SAMPLE_RATE;
        const double n = noise.Next();
        const double crack = crackFilter.Step(n) * std::exp(-t * 90 / weight);
        const double thump = std::sin(phase) * std::exp(-t * 30 / weight);
        const double tail = tailFilter.Step(n) * std::exp(-t * 14 / weight);
        return std::min(1.0, t * 3000) * (1.6 * crack + 0.9 * thump + 1.2 * tail);
    });
}

std::vector<double> ShotPistol() { return Gunshot(71, 1.0); }

std::vector<double> ShotRifle() { return Gunshot(73, 1.6); }

/// A rising electric whine with a slow tremolo, for a gun charging up.
std::vector<double> ChargeUp() {
    double phase = 0;
    const double seconds = 0.5;
    return Render(seconds, 0.6, [&, seconds](double t) {
        const double pitch = 220 + 900 * (t / seconds) * (t / seconds);
        phase += 2 * PI * pitch / SAMPLE_RATE;
        const double tremolo = 0.75 + 0.25 * std::sin(2 * PI * 18 * t);
        return std::min(1.0, t * 40) * tremolo * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    });
}

/// A short falling zap for an energy shot.
std::vector<double> EnergyShot() {
    Noise noise(79);
    double phase = 0;
    return Render(0.25, 0.85, [&](double t) {
        phase += 2 * PI * (1400 * std::exp(-t * 12) + 120) / SAMPLE_RATE;
        const double zap = std::sin(phase) * std::exp(-t * 14);
        return zap + 0.25 * noise.Next() * std::exp(-t * 60);
    });
}

/// A charge pulled off a surface: a scrape of filtered noise ending in a ringing metal click.
std::vector<double> Detach() {
    Noise noise(71);
    LowPass lp(1400);
    return Render(0.22, 0.7, [&](double t) {
        const double scrape = lp.Step(noise.Next()) * std::exp(-t * 22) * std::min(1.0, t * 400);
        const double c = t - 0.12;
        const double click = c < 0 ? 0
                                   : std::sin(2 * PI * 1700 * c) * std::exp(-c * 90) +
                                         0.4 * std::sin(2 * PI * 2900 * c) * std::exp(-c * 140);
        return 0.8 * scrape + click;
    });
}

/// A swing through the air: band-passed noise that rises and falls in pitch; `cutoff` sets how sharp it is.
std::vector<double> Whoosh(std::uint32_t seed, double seconds, double cutoff) {
    Noise noise(seed);
    LowPass low(cutoff);
    LowPass lower(cutoff * 0.25);
    return Render(seconds, 0.7, [&, seconds](double t) {
        const double n = noise.Next();
        const double band = low.Step(n) - lower.Step(n);
        const double x = t / seconds;
        return 4.0 * band * std::sin(PI * x) * std::sin(PI * x);
    });
}

/// A blow landing: a low knock with a short slap of noise.
std::vector<double> Punch() {
    Noise noise(79);
    LowPass lp(900);
    return Render(0.16, 0.8, [&](double t) {
        const double knock = std::sin(2 * PI * (95 - 120 * t) * t) * std::exp(-t * 30);
        const double slap = lp.Step(noise.Next()) * std::exp(-t * 60);
        return std::min(1.0, t * 500) * (knock + 1.8 * slap);
    });
}

std::vector<double> SwingBat() { return Whoosh(83, 0.28, 1200); }

std::vector<double> SwingBlade() { return Whoosh(89, 0.22, 4200); }

std::vector<double> Toss() { return Whoosh(97, 0.35, 800); }

/// The physics tool's hum, made to loop: every partial and the tremolo complete whole cycles in its
/// half second, and it starts and ends at zero.
std::vector<double> GravyHum() {
    return Render(0.5, 0.6, [](double t) {
        const double tremolo = 0.8 + 0.2 * std::sin(2 * PI * 6 * t);
        return tremolo *
               (std::sin(2 * PI * 110 * t) + 0.45 * std::sin(2 * PI * 220 * t) + 0.2 * std::sin(2 * PI * 330 * t));
    });
}

/// A rising (spawn) or falling (remove) electric chirp of the physics tool.
std::vector<double> GravyChirp(double fromHz, double toHz) {
    double phase = 0;
    const double seconds = 0.3;
    return Render(seconds, 0.75, [&, seconds](double t) {
        const double x = t / seconds;
        phase += 2 * PI * (fromHz + (toHz - fromHz) * x) / SAMPLE_RATE;
        return std::min(1.0, t * 300) * std::exp(-t * 6) * (std::sin(phase) + 0.3 * std::sin(3 * phase));
    });
}

/// The boss room's doors sliding open: a low grinding rumble with a rattle, 1.5 s long (the doors'
/// opening time).
std::vector<double> DoorOpening() {
    Noise noise(101);
    LowPass lp(260);
    const double seconds = 1.5;
    return Render(seconds, 0.7, [&, seconds](double t) {
        const double x = t / seconds;
        const double grind = lp.Step(noise.Next()) * (0.8 + 0.2 * std::sin(2 * PI * 9 * t));
        const double hum = 0.35 * std::sin(2 * PI * 55 * t);
        return std::min(1.0, t * 20) * std::min(1.0, (1 - x) * 8) * (grind + hum);
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "content/sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Clip {
        const char* name;
        std::vector<double> samples;
        int bits;
    };
    const Clip clips[] = {
        {"footstep", Footstep(), 16},
        {"hit_body", HitBody(), 16},
        {"hit_prop", HitProp(), 16},
        {"break_wood", BreakWood(), 16},
        {"explosion", Explosion(), 8},
        {"click", Click(), 16},
        {"footstep_soft", FootstepSoft(), 16},
        {"hurt", Hurt(), 16},
        {"death", Death(), 16},
        {"shot_pistol", ShotPistol(), 16},
        {"shot_rifle", ShotRifle(), 16},
        {"charge_up", ChargeUp(), 16},
        {"energy_shot", EnergyShot(), 16},
        {"detach", Detach(), 16},
        {"punch", Punch(), 16},
        {"swing_bat", SwingBat(), 16},
        {"swing_blade", SwingBlade(), 16},
        {"toss", Toss(), 16},
        {"gravy_hum", GravyHum(), 16},
        {"gravy_spawn", GravyChirp(300, 1200), 16},
        {"gravy_remove", GravyChirp(1200, 250), 16},
        {"door_opening", DoorOpening(), 16},
        {"head_death", HeadDeath(), 16},
        {"head_spawn", HeadSpawn(), 16},
    };
    int failures = 0;
    for (const auto& clip : clips) {
        const auto path = dir / (std::string(clip.name) + ".wav");
        if (WriteWav(path, clip.samples, clip.bits)) {
            std::printf("wrote %s (%zu samples, %d-bit)\n", path.string().c_str(), clip.samples.size(), clip.bits);
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
