#pragma once
#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/particles/ParticleSystemDefinition.h"

namespace platform {

// A particle definition in its own ".json" resource (the same keys as the component), shared by
// every ParticleSystem that names it with "definition".
class ParticleSystemAsset : public Asset {
public:
    ParticleSystemDefinition definition;

    static std::shared_ptr<ParticleSystemAsset> FromText(const std::string& text, const std::string& source);
};

}  // namespace platform
