// The module exports its entry points and the whole extension class by name.
#pragma once

#if defined(_WIN32) && defined(RAMULET_SHARED)
#ifdef RAMULET_BUILDING
#define RAMULET_API __declspec(dllexport)
#else
#define RAMULET_API __declspec(dllimport)
#endif
#else
#define RAMULET_API
#endif
