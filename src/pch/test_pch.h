// Shared precompiled header of the test binaries.
#pragma once

#include "pch/foundation_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
