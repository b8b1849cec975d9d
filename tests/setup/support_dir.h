/*
 * Helpers that lay out small files for setup tests. writeFile creates the parent folders, replaces
 * the file's contents and can add the owner's execute bit. readFile returns a file's bytes, and
 * writeSupportFiles writes six fixed files, two of them runnable scripts.
 */
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Writes a small file, optionally runnable.
inline void writeFile(const QString& path, const QByteArray& contents, bool runnable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncate ensures that shorter new contents leave none of the old bytes behind.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(contents);
    file.close();
    if (runnable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as an empty array, the same as an empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The six support files, each with a small content of its own.
inline void writeSupportFiles(const QString& dir)
{
    writeFile(dir + "/Veskio.sys", "SUBSYSTEM==\"ppdev\", TAG+=\"uaccess\"\n");
    writeFile(dir + "/Veskdrive.sys", "#!/bin/sh\nexit 0\n", true);
    writeFile(dir + "/Veskcfg.sys", "#!/bin/sh\necho assembler 1\n", true);
    writeFile(dir + "/veskasic.set", "<svg>source</svg>\n");
    writeFile(dir + "/veskhxic.set", "<svg>hex</svg>\n");
    writeFile(dir + "/vesklsic.set", "<svg>listing</svg>\n");
}
