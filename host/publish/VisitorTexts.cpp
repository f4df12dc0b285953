#include "host/publish/VisitorTexts.h"

namespace {

struct LanguageTexts {
    const char16_t* language;
    VisitorTexts texts;
};

const LanguageTexts kLanguages[] = {
    { u"en", { u"Skip the menu", u"Skip the entries of {label}", u"{label}: subpages", u"opens in a new window",
                 u"current page" } },
    { u"de", { u"Men\u00fc \u00fcberspringen", u"Eintr\u00e4ge von {label} \u00fcberspringen", u"{label}: Unterseiten",
                 u"\u00f6ffnet in neuem Fenster", u"aktuelle Seite" } },
    { u"fr", { u"Passer le menu", u"Passer les entr\u00e9es de {label}", u"{label}\u00a0: sous-pages",
                 u"s\u2019ouvre dans une nouvelle fen\u00eatre", u"page actuelle" } },
    { u"es", { u"Saltar el men\u00fa", u"Saltar las entradas de {label}", u"{label}: subp\u00e1ginas",
                 u"se abre en una ventana nueva", u"p\u00e1gina actual" } },
    { u"it", { u"Salta il menu", u"Salta le voci di {label}", u"{label}: sottopagine", u"si apre in una nuova finestra",
                 u"pagina corrente" } },
    { u"nl", { u"Menu overslaan", u"Items van {label} overslaan", u"{label}: subpagina\u2019s", u"opent in een nieuw venster",
                 u"huidige pagina" } },
};

} // namespace

const VisitorTexts& VisitorTextsFor(const CString& lang)
{
    const int dash = lang.Find(u'-');
    const CString language = dash < 0 ? lang : lang.Left(dash);
    for (const LanguageTexts& entry : kLanguages) {
        if (language.CompareNoCase(entry.language) == 0)
            return entry.texts;
    }
    return kLanguages[0].texts;
}
