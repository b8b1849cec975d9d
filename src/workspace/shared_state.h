#pragma once
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vesk {

// The words the frame window and the dialogs post for the focused editor window.
namespace CommandWord {
inline constexpr QLatin1String Save{"SAVE"};
inline constexpr QLatin1String Compile{"COMPILE"};
inline constexpr QLatin1String Lock{"LOCK"};
inline constexpr QLatin1String Transfer{"TRANSFER"};
} // namespace CommandWord

// The command mailbox: one word at a time, a write replaces whatever is there.
// The editor window whose text has the focus empties it when it acts on the word.
class CommandMailbox {
public:
    const QString& text() const { return text_; }
    void write(const QString& word)
    {
        text_ = word;
        if (written)
            written();
    }
    void clear() { text_.clear(); }

    // Called after each write (the frame wakes the focused editor window's tick).
    std::function<void()> written;

private:
    QString text_;
};

// The build buffer: the HEX text of the last successful build.
struct BuildBuffer {
    QString text;
};

// The name a window without a file carries.
inline constexpr QLatin1String UntitledName{"Veskatra"};

} // namespace vesk
