/*
 * Writes a fixed set of product values as one INI group under the config home through QSettings,
 * after creating the file's folder. A failed write becomes a message that carries the platform's
 * own reason.
 */
#include "product_information.h"

#include "file_folder.h"

#include <QFile>
#include <QSettings>

namespace vesk {

namespace {

struct Value {
    const char* key;
    const char* data;
};

const Value ProductValues[] = {
    {"serie", "Veskatra Loader 5 - AT89S51/AT89S52 ISP"},
    {"Versi", "5.0"},
    {"Prog", "Veskatra Elektronika"},
    {"Address", "Jl. Pahlawan 51, Bandung 40132"},
    {"Phone", "(022) 555-0151"},
    {"HP", "0812-5550-0152"},
};

// Qt tells only that the file could not be written; the platform knows why.
QString reasonNotWritable(const QString& path)
{
    QFile file(path);
    // Opening for append probes the same file. When the probe succeeds, a generic text is used;
    // otherwise QFile's errorString gives the cause.
    if (file.open(QIODevice::Append))
        return QStringLiteral("tidak dapat ditulis");
    return file.errorString();
}

} // namespace

QString productInformationFile(const QString& configHome)
{
    return configHome + QStringLiteral("/Veskatra/register.conf");
}

bool writeProductInformation(const QString& configHome, QString* error)
{
    const QString path = productInformationFile(configHome);
    if (!makeFolderOf(path, error))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("register/Veskatra/set"));
    for (const Value& value : ProductValues)
        settings.setValue(QLatin1String(value.key), QString::fromUtf8(value.data));
    settings.endGroup();
    // sync writes to disk now, so status() below reports the outcome of this write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        *error = QStringLiteral("Gagal menulis informasi produk ke \"%1\": %2").arg(path, reasonNotWritable(path));
        return false;
    }
    return true;
}

} // namespace vesk
