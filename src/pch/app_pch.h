// Shared precompiled header of the application layers: the foundation set
// plus Qt Gui value types. Domain code does not use Qt widgets directly.
#pragma once

#include "pch/foundation_pch.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
