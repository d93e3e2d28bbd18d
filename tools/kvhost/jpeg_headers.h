#pragma once
// jpeglib.h uses FILE and size_t without declaring them.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
