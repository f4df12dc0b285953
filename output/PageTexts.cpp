#include "extension/CorvaneExtension.h"

// Not built yet: the page texts arrive with the page-publishing work.
CString CCorvaneExtension::GetHtml(const char16_t*) { return CString(); }
void CCorvaneExtension::BuildMenu(const CMenuItem*, CString&) { }
CString CCorvaneExtension::GetPublishSubFolder(const char16_t*) { return CString(); }
CString CCorvaneExtension::GetCSS() { return CString(); }
CString CCorvaneExtension::GetDocumentReadyScript() { return CString(); }
void CCorvaneExtension::IncludeResource(CStringArray&) { }
void CCorvaneExtension::IncludeFonts(CStringArray&) { }
CString CCorvaneExtension::PrepareImagesFolder(const char16_t*, const char16_t*) { return CString(); }
