// Kitchen sounds: the tools (metal, wood, a motor) and the cooking itself, mostly filtered noise.
// The loops (sizzle, bubbling, the blender's whirr, the oven's tick) are built so that their last
// sample joins their first: events wrap around the loop, periodic sources have a whole number of
// cycles in it, and filters run around it.
#include "sfx/Instruments.h"
#include "sfx/Recipes.h"

#include <cmath>

namespace content::sfx {

namespace {

// A struck metal pan or pot: the modes of a round plate are not harmonic, which is what makes
// it sound like metal rather than a note.
Buffer metalHit(double hz, double seconds, double tau, Noise& noise) {
    Buffer out = partials(hz, seconds, 0.001, tau,
                          {{1.0, 1.0, 1.0},
                           {1.59, 0.6, 0.7},
                           {2.14, 0.45, 0.55},
                           {2.30, 0.4, 0.5},
                           {2.65, 0.3, 0.4},
                           {3.16, 0.2, 0.3},
                           {3.50, 0.15, 0.25}});
    Buffer knock = noiseBand(
        noise, 0.03, 1.0, [](double) { return 1500.0; },
        [](double t) { return ramp(t, 0.0005) * std::exp(-t / 0.006); });
    mixAt(out, knock, 0, 0.8f);
    trim(out, seconds, seconds / 3);
    return out;
}

// A soft low thud: something landing on a plate, a board or the table.
Buffer thud(double hz, Noise& noise) {
    Buffer out = chirp(Wave::Sine, hz * 2.0, hz, 0.18, [](double t) { return strike(t, 0.002, 0.045); });
    Buffer body = noiseBand(
        noise, 0.08, 0.8, [](double) { return 400.0; },
        [](double t) { return ramp(t, 0.001) * std::exp(-t / 0.015); });
    mixAt(out, body, 0, 0.8f);
    return out;
}

// A hard little click (a latch, a knob, a tick): a short woodblock with a burst of bright noise.
Buffer click(double pitch, double tau, Noise& noise) {
    Buffer out = woodblock(pitch, 0.0, noise);
    Buffer snap = noiseBand(
        noise, 0.02, 1.2, [](double) { return 5000.0; },
        [=](double t) { return ramp(t, 0.0003) * std::exp(-t / tau); });
    mixAt(out, snap, 0, 0.7f);
    return out;
}

// White noise exactly one loop long: any filter run around it gives a seamless loop.
Buffer noiseLoop(Noise& noise, double seconds) {
    Buffer b(static_cast<size_t>(samplesFor(seconds)));
    for (float& x : b)
        x = noise.next();
    return b;
}

// A slow wobble of the level built from sines with whole numbers of cycles in the loop.
double wobble(double t, double loop, std::initializer_list<std::pair<int, double>> parts) {
    double v = 1.0;
    for (auto [cycles, depth] : parts)
        v += depth * std::sin(2.0 * kPi * cycles * t / loop + cycles);
    return v;
}

// One bubble: a short sine whose pitch rises as it reaches the surface.
Buffer bubble(double hz, double tau) {
    double seconds = 6.0 * tau;
    return chirp(Wave::Sine, hz, hz * 1.9, seconds, [=](double t) { return strike(t, 0.002, tau); });
}

} // namespace

void addKitchenRecipes(std::vector<SoundRecipe>& out) {
    // Tools, each with its own character, as the tool shows off in the tool selection.
    out.push_back(
        {"wajan", SoundKind::Effect, [](Noise& noise) { return mono(metalHit(330.0, 0.8, 0.35, noise)); }});
    // Fork and knife crossed: two metal scrapes.
    out.push_back({"alat_bakaran", SoundKind::Effect, [](Noise& noise) {
                       Buffer b;
                       for (int i = 0; i < 2; ++i) {
                           Buffer scrape = noiseBand(
                               noise, 0.28, 6.0, [](double t) { return 2500.0 + 9000.0 * t; },
                               [](double t) { return std::sin(kPi * t / 0.28); });
                           mixAt(b, scrape, samplesFor(0.45 * i));
                           mixAt(b, bell(1850.0 + 150.0 * i, 0.25, 0.05), samplesFor(0.45 * i + 0.22), 0.35f);
                       }
                       return mono(b);
                   }});
    // The spoon tapping the pot twice.
    out.push_back({"panci", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = metalHit(520.0, 0.5, 0.16, noise);
                       mixAt(b, metalHit(560.0, 0.5, 0.16, noise), samplesFor(0.2), 0.8f);
                       return mono(b);
                   }});
    // A short burst of the blender's motor.
    out.push_back({"alat_blender", SoundKind::Effect, [](Noise& noise) {
                       Buffer b(static_cast<size_t>(samplesFor(0.65)));
                       Osc motor(Wave::Saw);
                       Biquad body(Biquad::Type::BandPass, 900.0, 1.2);
                       Biquad air(Biquad::Type::BandPass, 2500.0, 1.0);
                       for (size_t i = 0; i < b.size(); ++i) {
                           double t = static_cast<double>(i) / kRate;
                           double speed = std::sin(kPi * std::min(t / 0.6, 1.0));
                           float s = body.process(motor.next(90.0 + 110.0 * speed)) +
                                     0.5f * air.process(noise.next());
                           b[i] = s * static_cast<float>(speed);
                       }
                       mixAt(b, click(1400.0, 0.004, noise), 0, 0.6f);
                       return mono(b);
                   }});
    // A knife stroke: the swish through the air, then the blade meeting the board.
    out.push_back({"pisau", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = noiseBand(
                           noise, 0.14, 2.0, [](double t) { return 6000.0 * std::pow(0.3, t / 0.14); },
                           [](double t) { return 0.6 * std::sin(kPi * t / 0.14); });
                       mixAt(b, woodblock(420.0, 0.0, noise), samplesFor(0.12), 0.9f);
                       mixAt(b, thud(90.0, noise), samplesFor(0.12), 0.7f);
                       return mono(b);
                   }});
    // The oven's ding.
    out.push_back({"bel_oven", SoundKind::Effect, [](Noise&) {
                       Buffer b = bell(1318.5, 1.0, 0.3);
                       fadeEnds(b, 0.0, 0.4);
                       return mono(b);
                   }});

    // Oil sizzling in the pan: bright hiss that swells a little, full of tiny crackles.
    out.push_back(
        {"minyak", SoundKind::Loop, [](Noise& noise) {
             constexpr double kLoop = 2.0;
             Buffer b = noiseLoop(noise, kLoop);
             Biquad hp(Biquad::Type::HighPass, 2500.0, 0.7), lp(Biquad::Type::LowPass, 9000.0, 0.7);
             processLoop(b, [&](float x) { return lp.process(hp.process(x)); });
             for (size_t i = 0; i < b.size(); ++i) {
                 double t = static_cast<double>(i) / kRate;
                 b[i] *= static_cast<float>(0.5 * wobble(t, kLoop, {{3, 0.25}, {7, 0.15}, {13, 0.1}}));
             }
             for (int i = 0; i < 90; ++i) {
                 double tau = noise.uniform(0.0008, 0.003);
                 Buffer pop = noiseBand(
                     noise, 8 * tau, 1.5, [&](double) { return 3500.0; },
                     [=](double t) { return ramp(t, 0.0002) * std::exp(-t / tau); });
                 mixWrapped(b, pop, samplesFor(noise.uniform(0.0, kLoop)),
                            static_cast<float>(noise.uniform(0.5, 2.0)));
             }
             return mono(b);
         }});
    // Water boiling in the pot: a low rumble and bubbles of many sizes.
    out.push_back({"mendidih", SoundKind::Loop, [](Noise& noise) {
                       constexpr double kLoop = 2.0;
                       Buffer b = noiseLoop(noise, kLoop);
                       Biquad lp(Biquad::Type::LowPass, 260.0, 0.7);
                       processLoop(b, [&](float x) { return 0.5f * lp.process(x); });
                       for (int i = 0; i < 34; ++i) {
                           Buffer one = bubble(noise.uniform(220.0, 900.0), noise.uniform(0.008, 0.02));
                           mixWrapped(b, one, samplesFor(noise.uniform(0.0, kLoop)),
                                      static_cast<float>(noise.uniform(0.3, 0.8)));
                       }
                       return mono(b);
                   }});
    // The blender running: a motor hum with a whole number of cycles in the loop, and the whirr
    // of the blades.
    out.push_back({"mixer", SoundKind::Loop, [](Noise& noise) {
                       constexpr double kLoop = 1.0;
                       Buffer motor(static_cast<size_t>(samplesFor(kLoop)));
                       Osc saw(Wave::Saw), hum(Wave::Square);
                       for (float& x : motor)
                           x = saw.next(150.0) + 0.3f * hum.next(300.0);
                       Buffer blades = noiseLoop(noise, kLoop);
                       Biquad body(Biquad::Type::BandPass, 850.0, 1.0),
                           air(Biquad::Type::BandPass, 2200.0, 1.5);
                       processLoop(motor, [&](float x) { return body.process(x); });
                       processLoop(blades, [&](float x) { return air.process(x); });
                       for (size_t i = 0; i < motor.size(); ++i) {
                           double t = static_cast<double>(i) / kRate;
                           motor[i] = (motor[i] + 0.6f * blades[i]) *
                                      static_cast<float>(wobble(t, kLoop, {{12, 0.15}, {5, 0.1}}));
                       }
                       return mono(motor);
                   }});
    // Food landing on the plate: a soft thud and a small clink of china.
    out.push_back({"jatuh", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = thud(110.0, noise);
                       mixAt(b, bell(2100.0, 0.25, 0.05), samplesFor(0.01), 0.25f);
                       return mono(b);
                   }});
    // A long fall back down: a falling whistle, then the landing.
    out.push_back({"jatuh_panjang", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = chirp(Wave::Sine, 1400.0, 380.0, 0.6,
                                        [](double t) { return 0.4 * ramp(t, 0.03) * (1.0 - 0.5 * t); });
                       fadeEnds(b, 0.0, 0.05);
                       mixAt(b, thud(100.0, noise), samplesFor(0.6));
                       return mono(b);
                   }});
    out.push_back({"jatuh_pendek", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = chirp(Wave::Sine, 950.0, 420.0, 0.16,
                                        [](double t) { return 0.4 * ramp(t, 0.015); });
                       fadeEnds(b, 0.0, 0.03);
                       mixAt(b, thud(100.0, noise), samplesFor(0.16));
                       return mono(b);
                   }});
    // A lid snapping onto the blender.
    out.push_back({"klek", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = click(1900.0, 0.002, noise);
                       mixAt(b, click(1300.0, 0.003, noise), samplesFor(0.018), 0.8f);
                       return mono(b);
                   }});
    // Thick batter pouring: a gloopy stream with glugs.
    out.push_back({"tuang_adonan", SoundKind::Effect, [](Noise& noise) {
                       constexpr double kLength = 1.6;
                       // The stream's colour drifts slowly as the batter thickens and thins.
                       Buffer b = noiseBand(
                           noise, kLength, 2.0,
                           [](double t) {
                               return 700.0 * (1.0 + 0.35 * std::sin(2 * kPi * 2.3 * t) +
                                               0.2 * std::sin(2 * kPi * 5.1 * t + 1.0));
                           },
                           [](double t) { return 0.5 * ramp(t, 0.08); });
                       for (double t = 0.05; t < kLength - 0.25; t += noise.uniform(0.07, 0.14)) {
                           Buffer glug = bubble(noise.uniform(140.0, 320.0), noise.uniform(0.015, 0.03));
                           mixAt(b, glug, samplesFor(t), static_cast<float>(noise.uniform(0.4, 0.8)));
                       }
                       trim(b, kLength, 0.3);
                       return mono(b);
                   }});
    // The oven's switch: a click, then the clunk of the knob settling.
    out.push_back({"tombolOven", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = click(1500.0, 0.003, noise);
                       mixAt(b, thud(180.0, noise), samplesFor(0.03), 0.6f);
                       return mono(b);
                   }});
    // The oven's timer: tick and tock, once a second.
    out.push_back({"waktuOven", SoundKind::Loop, [](Noise& noise) {
                       Buffer loop(static_cast<size_t>(samplesFor(1.0)), 0.0f);
                       mixWrapped(loop, click(2600.0, 0.0015, noise), 0);
                       mixWrapped(loop, click(2000.0, 0.0015, noise), samplesFor(0.5), 0.8f);
                       return mono(loop);
                   }});
}

} // namespace content::sfx
