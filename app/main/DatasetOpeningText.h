#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace DatasetOpening {

// A whole file's bytes as the open reads them, once. Where the system maps
// files, a read-only view of the file itself: a long file is then never
// copied into fresh memory, which under Wine costs a good part of what
// loading it costs. Else the bytes read.
class Text {
public:
    // Bytes read stand for a text wherever one is asked for.
    Text(std::string bytes) : Text(std::make_shared<const std::string>(std::move(bytes))) {}
    // A view that stays valid while `keeper` lives.
    Text(std::shared_ptr<const void> keeper, std::string_view view) : keeper_(std::move(keeper)), view_(view) {}

    std::string_view bytes() const { return view_; }

private:
    explicit Text(const std::shared_ptr<const std::string>& read) : Text(read, *read) {}

    std::shared_ptr<const void> keeper_;
    std::string_view view_;
};

// The whole file mapped where the system maps it, else read as
// readWholeFile reads it; none when it cannot be read.
std::optional<Text> mapWholeFile(const std::string& path);

}  // namespace DatasetOpening
