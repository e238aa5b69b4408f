// A document register's card tree as a JSON schema: each card describes one
// node (its kind, title, descriptions in three languages, code-set link)
// and links to the cards of the nodes under it.
#pragma once

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>

class TKanta;

// The node of card Kortti of register Kanta in language Kieli (1 Finnish,
// 2 Swedish, 3 English); null when the card cannot be read.
nlohmann::ordered_json LuoSkeemaSolmu(TKanta* Kanta, int32_t Kortti, int32_t Kieli);
// "Koodisto: <a href=...>id</a>" of a code-set address.
QString KoodistoLinkki(const QString& Osoite);
// Each non-blank line of the text as a "<p>" paragraph.
QString KappaleiksiHtml(const QString& Teksti);
