// The icon font travels in the module's resources, so that the preview and the icon lists draw their glyphs
// on a machine where no copy of it is installed.
#pragma once

// The family the build gives the module's copy of the font (tools/make-icon-font.py): a name of its own, so
// that no installed font of the family the font was published under (Font Awesome 4's desktop fonts are
// common) can stand in for it, as GDI does not say which of two fonts of one name a program gets.
inline constexpr char16_t kIconFontFamily[] = u"Ramulet Icons";

// Makes the font of the module's resources available to GDI in this process, once; later calls do nothing.
// Without the resource (a program that does not carry it) GDI has no font of that family.
void LoadIconFont();
