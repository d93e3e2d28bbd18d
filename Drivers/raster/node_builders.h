#pragma once
// The three ways a node of the job separation table is filled: from a colour
// through the colour engine, by the simple separation used without a profile,
// and from an ink-code pixel. Each writes node (i, j, k) of every allocated
// table and nothing else, so nodes can be filled from several threads at once.
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/raster/separation_tables.h"

namespace kv::raster {

void NodeFromColour(SeparationTables &tables, int i, int j, int c0, int c1, int c2, bool isLab,
                    int k);
// The same through a conversion prepared for the whole build.
void NodeFromColour(const gamut::InkConversion &conversion, SeparationTables &tables, int i, int j,
                    int c0, int c1, int c2, bool isLab, int k);
void NodeWithoutProfile(SeparationTables &tables, int i, int j, int r, int g, int b, int k);
void NodeFromInkCode(SeparationTables &tables, int i, int j, int a0, int a1, int a2, int inkCode,
                     int k);

}  // namespace kv::raster
