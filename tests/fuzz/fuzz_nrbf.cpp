// libFuzzer target: the MS-NRBF reader, the writer on what it accepted, and the progress record
// decoder. Any crash, hang, leak or oversized allocation is a fault; refusals are expected.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/data/ProgressSerializer.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    auto graph = platform::NrbfReader::Read(bytes);
    if (graph) {
        auto written = platform::NrbfWriter::Write(graph.Value());
        if (written) (void)platform::NrbfReader::Read(written.Value());
        (void)game::ProgressSerializer::FromGraph(graph.Value());
    }
    auto progress = game::ProgressSerializer::Deserialize(bytes);
    if (progress) (void)game::ProgressSerializer::Serialize(progress.Value());
    return 0;
}
