// HTML fragments as a tree of nodes, over libxml2's HTML parser: elements
// named by their lower-case names, text nodes named "#text" with their
// text, entities resolved.
#pragma once

#include <QString>
#include <memory>
#include <vector>

class THtmlSolmu {
 public:
  QString Nimi;
  // The text of a text node; empty for an element.
  QString Arvo;
  THtmlSolmu* Parent = nullptr;
  std::vector<std::unique_ptr<THtmlSolmu>> Lapset;
};

// The document element of Teksti read as HTML (the parser adds "html" and
// "body" around a fragment); nullptr when the parser builds none (an empty
// text, for one). Never reads from the network.
std::unique_ptr<THtmlSolmu> HtmlDokumentti(const QString& Teksti);
