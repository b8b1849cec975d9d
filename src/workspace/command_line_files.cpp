/*
 * Parses the command line with QCommandLineParser, whose process ends the program on --help or an
 * unknown option, and turns each positional argument into a cleaned absolute path resolved against
 * the given directory.
 */
#include "command_line_files.h"

#include <QCommandLineParser>
#include <QDir>

namespace vesk {

QStringList commandLineFiles(const QStringList& arguments, const QDir& currentDirectory)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor, assembler dan programmer AT89S51/AT89S52"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("File yang dibuka di jendela editor"),
                                 QStringLiteral("[file...]"));
    parser.process(arguments);
    QStringList files;
    for (const QString& name : parser.positionalArguments())
        files.append(QDir::cleanPath(currentDirectory.absoluteFilePath(name)));
    return files;
}

} // namespace vesk
