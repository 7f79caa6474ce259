// The search for a meter on a port whose every reply comes from the input,
// over the scripted transport on the fake clock of the serial tests: a model
// found is the one its reply names, a reply that names none is kept, and the
// port is neither opened nor closed.
//
// Input: byte 0 picks the frame lengths tried (its value modulo 4: 8 then
// 10, 10 then 8, 8 alone, 10 alone). Then the replies (ScriptedReplies);
// header bit 7 delays a reply past the probe's waits.
#include "core/meter/MeterCatalog.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScriptedReplies.h"
#include "serial/MeterProbe.h"
#include "serial/tests/FakeTiming.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::vector<int>> choices{{8, 10}, {10, 8}, {8}, {10}};
    const auto& lengths = choices[data[0] % choices.size()];
    FakeTiming clock;
    ScriptedTransport port(clock);
    ScriptedReplies replies(data + 1, size - 1, ScriptedReplies::FlagBit::late);
    replies.answer(port);
    port.open();

    const auto result = MeterProbe::probe(port, lengths, clock);
    if (result) {
        FUZZ_CHECK(std::find(lengths.begin(), lengths.end(), result->frameLength) != lengths.end());
        FUZZ_CHECK(MeterCatalog::identify(result->response) == result->model);
        FUZZ_CHECK(!result->response.empty());
        FUZZ_CHECK(result->response.size() <= static_cast<std::size_t>(MeterCatalog::replyLength));
    }
    FUZZ_CHECK(wroteOnlyCommandFrames(port, lengths));
    FUZZ_CHECK(port.opened);
    return 0;
}
