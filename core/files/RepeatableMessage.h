#pragma once

#include "core/files/TextSink.h"

// A message too long to be held at once, handed over in parts as often as
// its reader asks: the same bytes in the same order each time. A
// deterministic Ed25519 signature reads its message twice, once for the
// nonce and once more for the challenge after the nonce's point.
class RepeatableMessage {
public:
    virtual ~RepeatableMessage() = default;
    // Every byte of the message to the sink, in order; passes on what the
    // making or the reading of the bytes throws.
    virtual void passTo(TextSink& sink) = 0;
};
