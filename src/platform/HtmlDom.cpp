/*
 * Parses HTML text with libxml2 and copies the result into THtmlSolmu nodes that hold nothing of
 * the library's. HtmlDokumentti encodes the text as UTF-8, takes the function table from LibXml,
 * has HtmlPuu copy the parsed document from its root down, and frees that document. The table is
 * filled once and shared by later calls.
 */
#include "platform/HtmlDom.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QByteArray>
#include <QDebug>

#include "platform/NativeLibrary.h"

namespace {

// libxml2 is opened with the first page read: the start of the program
// need not load a library that only the curriculum import uses.
struct TLibXmlApi {
  decltype(&::htmlReadMemory) ReadMemory = nullptr;
  decltype(&::xmlDocGetRootElement) RootElement = nullptr;
  decltype(&::xmlFreeDoc) FreeDoc = nullptr;
};

const TLibXmlApi& LibXml() {
  static const TLibXmlApi api = [] {
    static TNativeLibrary library;
    TLibXmlApi a;
    if (library.Load(QStringLiteral("libxml2.so.2"))) {
      a.RootElement = reinterpret_cast<decltype(a.RootElement)>(library.Symbol("xmlDocGetRootElement"));
      a.FreeDoc = reinterpret_cast<decltype(a.FreeDoc)>(library.Symbol("xmlFreeDoc"));
      // Looked up last and only when the other two were found, so a non-null ReadMemory vouches
      // for all three.
      if (a.RootElement != nullptr && a.FreeDoc != nullptr)
        a.ReadMemory = reinterpret_cast<decltype(a.ReadMemory)>(library.Symbol("htmlReadMemory"));
    }
    // No page is read from here on: the reason is told once.
    if (a.ReadMemory == nullptr)
      qWarning("HTML cannot be read: %s",
               qPrintable(library.Loaded() ? QStringLiteral("libxml2.so.2 lacks its functions") : library.ErrorText()));
    return a;
  }();
  return api;
}

QString HtmlTeksti(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Iterative, so that deep nesting cannot exhaust the stack.
std::unique_ptr<THtmlSolmu> HtmlPuu(xmlNodePtr Juuri) {
  auto juuri = std::make_unique<THtmlSolmu>();
  juuri->Nimi = HtmlTeksti(Juuri->name);
  struct TKohta {
    xmlNodePtr Lahde;
    THtmlSolmu* Kohde;
  };
  // Elements whose children are still to be copied. Kohde stays valid because each node lives on
  // the heap and only its owning pointer moves.
  std::vector<TKohta> pino{{Juuri, juuri.get()}};
  while (!pino.empty()) {
    const TKohta k = pino.back();
    pino.pop_back();
    for (xmlNodePtr c = k.Lahde->children; c; c = c->next) {
      auto s = std::make_unique<THtmlSolmu>();
      s->Parent = k.Kohde;
      switch (c->type) {
        case XML_ELEMENT_NODE:
          s->Nimi = HtmlTeksti(c->name);
          break;
        case XML_TEXT_NODE:
          s->Nimi = QStringLiteral("#text");
          s->Arvo = HtmlTeksti(c->content);
          break;
        case XML_CDATA_SECTION_NODE:
          s->Nimi = QStringLiteral("#cdata-section");
          s->Arvo = HtmlTeksti(c->content);
          break;
        case XML_COMMENT_NODE:
          s->Nimi = QStringLiteral("#comment");
          break;
        default:
          // Goes on to the next sibling; the node made above is dropped.
          continue;
      }
      // Must come before the move below, which empties s. For <p>a<b>c</b></p>, the pass over p
      // appends "#text" and b and pushes b; the next pass gives b its own "#text".
      if (c->type == XML_ELEMENT_NODE && c->children) pino.push_back({c, s.get()});
      k.Kohde->Lapset.push_back(std::move(s));
    }
  }
  return juuri;
}

}  // namespace

std::unique_ptr<THtmlSolmu> HtmlDokumentti(const QString& Teksti) {
  const QByteArray utf8 = Teksti.toUtf8();
  if (utf8.isEmpty()) return nullptr;
  const TLibXmlApi& xml = LibXml();
  if (xml.ReadMemory == nullptr) return nullptr;  // no library: nothing read, as for an unreadable page
  // The bytes come from toUtf8, so the encoding is stated, whatever charset the page declares.
  htmlDocPtr doc = xml.ReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return nullptr;
  std::unique_ptr<THtmlSolmu> r;
  if (xmlNodePtr juuri = xml.RootElement(doc)) r = HtmlPuu(juuri);
  // The tree has its own copies of all strings, so it outlives the document.
  xml.FreeDoc(doc);
  return r;
}
