/*
 * Turns a timeline into CSV text: a header from the lane labels, then one row per sample, with run
 * lanes repeating their pulse's value.
 */
#include "diagrams/diagram_csv.h"

#include "model/csv.h"

std::string diagramCsv(const DiagramTimeline& timeline) {
    const auto& lanes = timeline.lanes();
    const bool pulses = timeline.hasPulses();
    std::string out = pulses ? "pulse,sample" : "sample";
    for (const DiagramLane& lane : lanes) out += "," + csvField(lane.label);
    out += "\r\n";
    for (int j = 0; j < timeline.sampleCount(); ++j) {
        // Is −1 without pulses; value() then gives the project's current values.
        const int pulse = timeline.pulseOfSample(j);
        if (pulses) out += std::to_string(pulse) + ",";
        out += std::to_string(j);
        for (const DiagramLane& lane : lanes)
            out += "," + (lane.kind == LaneKind::Trace ? std::to_string(timeline.sample(lane.index, j))
                                                       : csvField(timeline.value(lane, pulse)));
        out += "\r\n";
    }
    return out;
}
