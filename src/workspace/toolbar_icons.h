#pragma once
#include <QIcon>

namespace vesk {

// The station's toolbar and menu icons, drawn at run time.
enum class ToolbarIcon { Previous, Next, New, Open, Save, Print, ReadChip, Compile, Services };

QIcon toolbarIcon(ToolbarIcon icon);

} // namespace vesk
