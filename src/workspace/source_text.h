#pragma once
#include <QByteArray>
#include <QString>

namespace vesk {

// How a source file's bytes became text, so a save writes them back the same way.
enum class SourceEncoding { Utf8, Utf8WithBom, Windows1252 };

struct SourceText {
    QString text; // lines separated by "\n"
    SourceEncoding encoding = SourceEncoding::Utf8;
};

// Valid UTF-8 is read as such; anything else as Windows-1252, which maps every
// byte, so nothing is lost. CR LF, LF and a lone CR all end a line.
SourceText decodeSource(const QByteArray& bytes);
// Lines end in CR LF. Characters Windows-1252 cannot hold become "?".
QByteArray encodeSource(const QString& text, SourceEncoding encoding);

// False with the reason when the file cannot be read or is no source file: a
// folder, a device, a FIFO or a file over 64 MB is refused unread.
bool readSourceFile(const QString& path, SourceText& source, QString* reason);
// Replaces the file as a whole (the old file stays intact when the write fails).
bool writeSourceFile(const QString& path, const QString& text, SourceEncoding encoding, QString* reason);

} // namespace vesk
