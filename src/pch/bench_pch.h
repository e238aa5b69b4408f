// Shared precompiled header of the benchmark programs: what most of them
// include, so that each file compiles only its own part.
#pragma once

#include "pch/foundation_pch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Forms.h"
#include "vakri/model/VakriBase.h"
