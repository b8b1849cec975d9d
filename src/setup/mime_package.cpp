#include "mime_package.h"

#include <QXmlStreamWriter>

namespace vesk {

namespace {
// The XML namespace the MIME database reads package files in; an identifier, never fetched.
const QString MimeInfoNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
} // namespace

QString mimePackageXml()
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDefaultNamespace(MimeInfoNamespace);
    writer.writeStartElement(MimeInfoNamespace, QStringLiteral("mime-info"));
    for (const FileType& type : FileTypes) {
        writer.writeStartElement(QStringLiteral("mime-type"));
        writer.writeAttribute(QStringLiteral("type"), QLatin1String(type.mimeType));
        writer.writeTextElement(QStringLiteral("comment"), QLatin1String(type.description));
        writer.writeEmptyElement(QStringLiteral("sub-class-of"));
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
        writer.writeEmptyElement(QStringLiteral("icon"));
        writer.writeAttribute(QStringLiteral("name"), QLatin1String(type.iconName));
        // Above the default weight: the station claims these extensions, as it always has.
        writer.writeEmptyElement(QStringLiteral("glob"));
        writer.writeAttribute(QStringLiteral("pattern"), QLatin1String(type.glob));
        writer.writeAttribute(QStringLiteral("weight"), QStringLiteral("60"));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace vesk
