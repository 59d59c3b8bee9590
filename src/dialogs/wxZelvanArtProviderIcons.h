#pragma once

// The art provider's 16 x 16 icons as PNG data.

extern const unsigned char folder_png[101];
extern const unsigned char item_png[99];
extern const unsigned char item_link_png[126];
extern const unsigned char nopublish_png[131];
extern const unsigned char nopublish_folder_png[130];
