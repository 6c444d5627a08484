// Marks what a library exports; everything else in a library stays hidden.
#pragma once
#define TL_API __attribute__((visibility("default")))
