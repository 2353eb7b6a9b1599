#pragma once

#include <QString>

#include <optional>
#include <vector>

// Where the performance query's counters come from. Each counter path names a
// figure with one value per instance; a sample takes new values of all of them.
class CounterSource
{
public:
    virtual ~CounterSource() = default;

    // Whether the path names a counter this source has.
    virtual bool HasCounter(const QString &path) const = 0;
    // Takes a new sample of every counter; false when the data cannot be read.
    virtual bool Sample() = 0;
    // The instance values of the last sample; none before a sample or when unreadable.
    virtual std::optional<std::vector<double>> Values(const QString &path) const = 0;
};
