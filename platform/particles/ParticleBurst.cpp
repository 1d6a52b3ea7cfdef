/*
 * Reads and writes a particle burst as JSON, with a single number standing for a count whose
 * bounds are equal.
 */
#include "platform/particles/ParticleBurst.h"

namespace platform {

using json = nlohmann::json;

void FieldCodec<ParticleBurst>::Read(ParticleBurst& b, const json& j, TemplateContext& ctx) {
    if (!j.is_object() || !j.contains("count")) {
        ctx.Error("a burst is {\"time\": seconds, \"count\": n or [min, max], \"cycles\", \"interval\"}");
        return;
    }
    // Filled separately and assigned only at the end, so each error return leaves b as it was.
    // Keys left out take the defaults of a new burst, not b's old values.
    ParticleBurst out;
    if (j.contains("time")) FieldCodec<float>::Read(out.time, j["time"], ctx);
    const json& c = j["count"];
    // A count of 5 sets both bounds to 5 and [2, 4] sets them to 2 and 4; a fraction such as 2.5
    // is an error.
    if (c.is_number_integer()) out.minCount = out.maxCount = c.get<int>();
    else if (c.is_array() && c.size() == 2 && c[0].is_number_integer() && c[1].is_number_integer()) {
        out.minCount = c[0].get<int>();
        out.maxCount = c[1].get<int>();
    } else {
        ctx.Error("a burst's count is a whole number or [min, max]");
        return;
    }
    if (j.contains("cycles")) FieldCodec<int>::Read(out.cycles, j["cycles"], ctx);
    if (j.contains("interval")) FieldCodec<float>::Read(out.interval, j["interval"], ctx);
    if (out.minCount < 0 || out.maxCount < out.minCount || out.cycles < 1 || out.time < 0) {
        ctx.Error("a burst needs 0 <= min count <= max count, at least one cycle and a time from 0");
        return;
    }
    b = out;
}

json FieldCodec<ParticleBurst>::Write(const ParticleBurst& b) {
    json out = {{"time", b.time}, {"cycles", b.cycles}, {"interval", b.interval}};
    out["count"] = b.minCount == b.maxCount ? json(b.minCount) : json{b.minCount, b.maxCount};
    return out;
}

}  // namespace platform
