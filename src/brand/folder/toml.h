// toml++ as every part of the program includes it: built without exceptions (a parse result
// carries its error, with line and column), its implementation compiled once in toml_impl.cpp.
// Include this header, never <toml++/toml.h> directly.
#pragma once
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 0
#include <toml++/toml.h>
