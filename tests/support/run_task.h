#pragma once

#include "net/net_error.h"

#include <QCoroTask>
#include <optional>

namespace kinelo::test {

// What a coroutine of the network layer gave: its value, or the message of its NetError.
template <typename T>
struct Outcome
{
    std::optional<T> value;
    QString error;
};

template <typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    // GCC 12 destroys objects twice when co_await sits inside a braced initialiser: await first.
    try {
        T value = co_await task;
        co_return Outcome<T>{std::move(value), {}};
    } catch (const net::NetError& error) {
        co_return Outcome<T>{std::nullopt, error.message()};
    }
}

// Runs a nested event loop until task has finished. QCoro::waitFor alone would never return
// from a task that throws, so the exception is caught into the outcome first.
template <typename T>
Outcome<T> runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(capture(std::move(task)));
}

} // namespace kinelo::test
