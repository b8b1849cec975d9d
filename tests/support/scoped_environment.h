#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace vesk::test {

// Environment variables a test sets; each goes back to what it was (a value, or
// no variable at all) when the guard goes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char* name, const char* value) { set(name, value); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        // Backwards, so a name set twice ends at its first saved value.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

    // A null value removes the variable.
    void set(const char* name, const char* value)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    void set(const char* name, const QByteArray& value) { set(name, value.constData()); }

private:
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace vesk::test
