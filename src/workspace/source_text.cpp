#include "source_text.h"

#include "platform/file_read.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace vesk {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Windows-1252 bytes 80..9F; the five bytes the code page leaves free keep
// their own code point, so they survive a round trip too.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(Cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

char toWindows1252(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        if (Cp1252High[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QString unifyLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

SourceText decodeSource(const QByteArray& bytes)
{
    const bool bom = bytes.startsWith(Utf8Bom);
    const QByteArray body = bom ? bytes.mid(Utf8Bom.size()) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return {unifyLineEnds(text), bom ? SourceEncoding::Utf8WithBom : SourceEncoding::Utf8};
    return {unifyLineEnds(fromWindows1252(bytes)), SourceEncoding::Windows1252};
}

QByteArray encodeSource(const QString& text, SourceEncoding encoding)
{
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    switch (encoding) {
    case SourceEncoding::Utf8:
        return crlf.toUtf8();
    case SourceEncoding::Utf8WithBom:
        return Utf8Bom + crlf.toUtf8();
    case SourceEncoding::Windows1252:
        break;
    }
    QByteArray bytes(crlf.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < crlf.size(); ++i)
        bytes[i] = toWindows1252(crlf[i]);
    return bytes;
}

bool readSourceFile(const QString& path, SourceText& source, QString* reason)
{
    std::string error;
    const auto bytes = readFileBounded(QFile::encodeName(path).toStdString(), SourceFileLimit, &error);
    if (!bytes) {
        *reason = QString::fromStdString(error);
        return false;
    }
    source = decodeSource(QByteArray::fromStdString(*bytes));
    return true;
}

bool writeSourceFile(const QString& path, const QString& text, SourceEncoding encoding, QString* reason)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(encodeSource(text, encoding)) >= 0 && file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

} // namespace vesk
