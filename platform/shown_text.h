// Marks a text the player sees: the marker changes nothing in the program,
// but tools/po/extract.py collects every marked text into po/pelkin.pot, the
// list the translations are made from. A marked text is looked up in the
// language's catalogue (platform/catalogue.h) where it is drawn.
//
//   N_("IT STINGS!!")               a text of its own
//   NC_("column", "DEATHS")         the same English text with a second meaning
//                                   (the context string, then the text)
#pragma once

#define N_(text) text
#define NC_(context, text) text
