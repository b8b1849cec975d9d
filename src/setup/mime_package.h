#pragma once
#include "install_directory.h"

#include <QString>

namespace vesk {

// A file type the station registers with the desktop.
struct FileType {
    const char* mimeType;
    const char* glob;
    const char* description;
    IconFile icon;
    const char* iconName; // its name in the icon theme
};

inline constexpr FileType SourceFileType = {"text/x-veskatra-source", "*.V51", "Veskatra Assembley File", SourceIcon,
                                            "text-x-veskatra-source"};
inline constexpr FileType HexFileType = {"text/x-veskatra-hex", "*.Hex", "Veskatra Hexa File", HexIcon,
                                         "text-x-veskatra-hex"};
inline constexpr FileType ListingFileType = {"text/x-veskatra-listing", "*.Lst", "Veskatra Listing File",
                                             ListingIcon, "text-x-veskatra-listing"};
inline constexpr FileType FileTypes[] = {SourceFileType, HexFileType, ListingFileType};

// The shared-mime-info package that declares the three file types.
QString mimePackageXml();

} // namespace vesk
