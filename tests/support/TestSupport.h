#pragma once
// Shared fixtures for engine and game tests.
