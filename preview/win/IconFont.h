// The icon font travels in the module's resources, so that the preview and the icon lists draw their glyphs
// on a machine where no copy of it is installed.
#pragma once

// Makes the font of the module's resources available to GDI in this process, once; later calls do nothing.
// Without the resource (a program that does not carry it) GDI has only what is installed.
void LoadIconFont();
