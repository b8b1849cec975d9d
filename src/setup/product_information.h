#pragma once
#include <QString>

namespace vesk {

// <configHome>/Veskatra/register.conf
QString productInformationFile(const QString& configHome);

// Writes the product information (group "register/Veskatra/set": serie, Versi,
// Prog, Address, Phone, HP) into the file above. False with error set to what
// failed and why when the file cannot be written.
bool writeProductInformation(const QString& configHome, QString* error);

} // namespace vesk
