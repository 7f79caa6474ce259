#pragma once

#include "app/record/RecordSaving.h"

#include <optional>
#include <string>
#include <utility>

// The installation's key and disk, with the path a save dialog would have answered.
class ChosenSavePath : public RecordSaving::Access {
public:
    explicit ChosenSavePath(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> chooseSavePath(const std::string&, const FileFilter&,
                                              const std::string&) override {
        return path_;
    }

private:
    std::string path_;
};
