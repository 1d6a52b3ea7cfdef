#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes the projectile templates (the ten real kinds under Prefabs/Bullets and the three show
// volleys under Prefabs/FakeBullets) from the table in ProjectileGenerator.cpp: each kind's class,
// its rates, durations and speeds, and a small model of primitives (glowing pellets, a frost
// shard, a flame blob, shells and finned missiles). Same table, same bytes.
class ProjectileGenerator {
public:
    // Files written, relative to the resource root.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written = nullptr);
};

}  // namespace stackfront::tools
