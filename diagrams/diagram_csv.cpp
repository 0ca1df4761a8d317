#include "diagrams/diagram_csv.h"

namespace {

std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string diagramCsv(const DiagramTimeline& timeline) {
    const auto& lanes = timeline.lanes();
    const bool pulses = timeline.hasPulses();
    std::string out = pulses ? "pulse,sample" : "sample";
    for (const DiagramLane& lane : lanes) out += "," + field(lane.label);
    out += "\r\n";
    for (int j = 0; j < timeline.sampleCount(); ++j) {
        const int pulse = timeline.pulseOfSample(j);
        if (pulses) out += std::to_string(pulse) + ",";
        out += std::to_string(j);
        for (const DiagramLane& lane : lanes)
            out += "," + (lane.kind == LaneKind::Trace ? std::to_string(timeline.sample(lane.index, j))
                                                       : field(timeline.value(lane, pulse)));
        out += "\r\n";
    }
    return out;
}
