/*
 * Supplies the default streamed signing: the whole message is gathered into one string, then
 * signed at once.
 */
#include "core/files/RVQSigner.h"

namespace {

class HeldText final : public TextSink {
public:
    void read(std::string_view bytes, std::uint64_t) override { text.append(bytes); }
    std::string text;
};

}  // namespace

std::string RVQSigner::sign(RepeatableMessage& message) const {
    HeldText held;
    message.passTo(held);
    return sign(held.text);
}
