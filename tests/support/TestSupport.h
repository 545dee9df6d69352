#pragma once
// Shared fixtures for engine and game tests.
#include "support/EngineTest.h"
