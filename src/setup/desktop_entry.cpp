/*
 * Builds the text of the station's desktop entry, with the executable path quoted and escaped for
 * the Exec key. Escaping runs in two passes. The first applies the quoting rules inside double
 * quotes and the %% field-code escape; the second applies the string-value escapes to that whole
 * quoted text.
 */
#include "desktop_entry.h"

#include "mime_package.h"

namespace vesk {

QString quotedExecValue(const QString& program)
{
    QString exec = QStringLiteral("\"");
    // Inside the quotes, a backslash goes before each of ", `, $ and \, and % is doubled so it is
    // not read as a field code; e.g. /opt/a$b becomes "/opt/a\$b".
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            exec += u'\\';
        exec += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    exec += u'"';

    // Doubles every backslash, including those the first pass added, so /opt/a$b ends up as
    // "/opt/a\\$b" in the file. Newline, tab and carriage return become \n, \t and \r.
    QString value;
    for (const QChar c : exec) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QString desktopEntryText(const QString& executable)
{
    // %F: the files the user opens with the station (from the file manager, or
    // dropped on its launcher) arrive as its arguments.
    const QString exec = quotedExecValue(executable) + QStringLiteral(" %F");
    // %1 appears twice, so the main entry and the open action share one Exec value. The MimeType
    // list ends in a semicolon, as desktop entry lists do.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Veskatra Loader\n"
                          "GenericName=MCS-51 Programmer\n"
                          "Comment=Editor, assembler dan programmer AT89S51/AT89S52\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Development;IDE;\n"
                          "MimeType=%3;\n"
                          "Actions=open;\n"
                          "\n"
                          "[Desktop Action open]\n"
                          "Name=Buka dengan Veskatra Loader\n"
                          "Exec=%1\n")
        .arg(exec, QLatin1String(SourceFileType.iconName), QLatin1String(SourceFileType.mimeType));
}

} // namespace vesk
