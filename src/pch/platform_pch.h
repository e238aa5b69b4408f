// Shared precompiled header of the platform layer: the foundation set plus
// the Qt GUI headers its .cpp files wrap.
#pragma once

#include "pch/foundation_pch.h"

#include <QtGui>
#include <QtWidgets>
