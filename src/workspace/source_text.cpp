#include "source_text.h"

#include "platform/file_read.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vesk {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The code page of sources written on the old platform. Qt's converter maps
// all 256 bytes, the five the code page leaves free to their own code points,
// so every byte survives a round trip.
constexpr auto Windows1252 = "windows-1252";

QString fromWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder(Windows1252, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray toWindows1252(const QString& text)
{
    QStringEncoder encoder(Windows1252, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The converter writes its own substitute; a character the code page
    // cannot hold becomes "?" instead, as the editor has always saved it.
    bytes.clear();
    for (const QChar ch : text) {
        QStringEncoder single(Windows1252, QStringConverter::Flag::Stateless);
        const QByteArray encoded = single.encode(QStringView(&ch, 1));
        bytes += single.hasError() ? QByteArray("?") : encoded;
    }
    return bytes;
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
    return toWindows1252(crlf);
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
