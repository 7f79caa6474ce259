#pragma once

#include "core/records/SoundRecord.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// A record's samples as a value that is cheap to copy: copies share one
// array, and the first change made through a copy that shares it gives that
// copy an array of its own. So a copy taken for a print job or a preview
// costs a pointer, and no later change of the record shows in it.
//
// Reading never copies; only edit() can. It is the one way to change the
// samples, so a read through a non-const record cannot copy 300 MB by
// accident (the trap of a copy-on-write operator[]).
class SharedRecords {
public:
    SharedRecords() = default;
    SharedRecords(std::vector<SoundRecord> records)
        : records_(std::make_shared<std::vector<SoundRecord>>(std::move(records))) {}
    SharedRecords(std::initializer_list<SoundRecord> records) : SharedRecords(std::vector<SoundRecord>(records)) {}

    const std::vector<SoundRecord>& vector() const { return records_ ? *records_ : none(); }
    operator const std::vector<SoundRecord>&() const { return vector(); }

    std::size_t size() const { return vector().size(); }
    bool empty() const { return vector().empty(); }
    const SoundRecord* data() const { return vector().data(); }
    const SoundRecord* begin() const { return data(); }
    const SoundRecord* end() const { return data() + size(); }
    const SoundRecord& operator[](std::size_t index) const { return vector()[index]; }
    const SoundRecord& front() const { return vector().front(); }
    const SoundRecord& back() const { return vector().back(); }

    // The samples to change, this value's own: copied first while another
    // value shares them. References from vector() taken before stay valid
    // while that other value lives.
    std::vector<SoundRecord>& edit() {
        if (!records_)
            records_ = std::make_shared<std::vector<SoundRecord>>();
        else if (records_.use_count() > 1)
            records_ = std::make_shared<std::vector<SoundRecord>>(*records_);
        return *records_;
    }

    // Whether both read the same array (a copy not yet edited).
    bool sharesWith(const SharedRecords& other) const { return records_ == other.records_; }

    friend bool operator==(const SharedRecords& a, const SharedRecords& b) {
        return a.records_ == b.records_ || a.vector() == b.vector();
    }

private:
    static const std::vector<SoundRecord>& none() {
        static const std::vector<SoundRecord> empty;
        return empty;
    }

    std::shared_ptr<std::vector<SoundRecord>> records_;
};
