// `stackfront-tools sound`: synthesizes every clip under resources/Audio/. Retune a sound in
// tools/sound/EffectClips.cpp (or the theme in ThemeComposer.cpp) and run the tool again.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/sound/SoundGenerator.h"

namespace stackfront::tools {
namespace {

const RegisterTool kSound("sound", "synthesize every sound clip into Audio/ (16-bit mono WAV)",
                          [](const std::vector<std::string>&) {
                              std::vector<SoundGenerator::Written> written;
                              bool ok = SoundGenerator::Generate(ResourceRoot(), &written);
                              std::size_t bytes = 0;
                              for (auto& w : written) {
                                  bytes += 44 + 2 * w.samples;
                                  std::printf("  Audio/%-22s %6.2f s  peak %5.1f dBFS\n", w.name.c_str(),
                                              static_cast<double>(w.samples) / SoundGenerator::kSampleRate, w.peakDb);
                              }
                              std::printf("sound: %zu clips, %.2f MB\n", written.size(), bytes / 1048576.0);
                              return ok ? 0 : 1;
                          });

}  // namespace
}  // namespace stackfront::tools
