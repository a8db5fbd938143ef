#pragma once

#include <QString>
#include <stdexcept>

namespace kinelo::store {

// Raised by the decoding, encoding and file layers of the store. Box writes report it as a
// WriteStatus; opening a box lets it reach the caller, which ends start-up.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A box that another process, or another store of this one, holds open: its lock is taken.
class StoreLocked : public StoreError
{
public:
    using StoreError::StoreError;
};

inline const char* const kNotEnoughBytes = "Not enough bytes available.";

} // namespace kinelo::store
