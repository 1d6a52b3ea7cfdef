#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes the battle's particle effect templates (the pooled effects, the projectile impacts and
// the skill effects outside the pools), the toy-soldier plastic pieces thrown when a soldier falls
// and the dragon-armor plate ring, all from the recipe tables in EffectGenerator.cpp. Self-returning
// effects are one-shot and end within two seconds and carry the recall component; held effects
// loop until their user gives them back. The output is a pure function of the tables.
class EffectGenerator {
public:
    struct Written {
        std::string file;     // relative to the resource root, with extension
        bool looping = false; // an effect that loops (held), else one-shot or a model
        float lastsFor = 0;   // one-shot effects: seconds until the last particle is gone
    };

    static constexpr const char* kPlasticPartsFolder = "Prefabs/Effect/SoldierPlasticParts";
    static constexpr const char* kDragonArmor = "Prefabs/ModelEffect/DragonArmor";

    // The resource paths of every effect template the tool writes, and whether each one loops.
    struct EffectPath {
        std::string path;
        bool looping;
    };
    static std::vector<EffectPath> EffectPaths();
    // The resource paths of the plastic pieces.
    static std::vector<std::string> PlasticPartPaths();

    // Writes everything under resourceRoot; false when a file cannot be written (logged; the rest
    // is still written).
    static bool Generate(const std::string& resourceRoot, std::vector<Written>* written = nullptr);
};

}  // namespace stackfront::tools
