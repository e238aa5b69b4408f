/*
 * Builds the schema by walking from one card to the cards it links to, making one JSON node for
 * each visit. LuoSkeemaSolmu starts the walk at depth 0 and Solmu calls itself for the children. A
 * child that gives null is left out of its parent's list or object. Descriptions pass through
 * KoodistoLinkki and KappaleiksiHtml, so they come out as HTML.
 */
#include "registry/register/RekRuutuSkeema.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "record/kanta.h"
#include "record/multi.h"

namespace {

// Cards link to each other; a card met again on its own path ends there.
constexpr int kSyvyys = 64;

nlohmann::ordered_json Solmu(TKanta* Kanta, int32_t Kortti, int32_t Kieli, int Syvyys) {
  // Depth is what ends a cycle: a card linking to itself is nested at depths 0 to 64, and the call
  // at 65 returns null.
  if (!Kanta || Kortti <= 0 || Syvyys > kSyvyys) return nullptr;
  std::unique_ptr<TRekKortti> kortti = Kanta->RekKorttiCreate();
  if (!kortti || !kortti->Read(Kortti)) return nullptr;
  const QByteArray laji = kortti->Get(4);
  const int32_t k = laji.isEmpty() ? 0 : VarRawToInt(laji);
  const bool taulukko = k == 2;
  const bool tunniste = !kortti->Get(20).isEmpty() || !kortti->Get(30).isEmpty();
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  if (tunniste) o["id"] = (QStringLiteral("#") + QString::number(Kortti)).toStdString();
  if (!taulukko) {
    const QString otsikko = RawToStr(kortti->Get(3));
    if (!otsikko.isEmpty()) o["title"] = otsikko.toStdString();
  }
  static const char* const tyypit[] = {"object", "array", "string", "number", "boolean"};
  // Kinds count from 1, so 2 gives tyypit[1], "array"; a kind outside 1 to 5 leaves the node
  // without a type.
  if (k >= 1 && k <= 5) o["type"] = tyypit[k - 1];
  // The descriptions lie in consecutive fields: language 1 reads field 100, language 3 field 102.
  QString kuvaus = RawToStr(kortti->Get(Kieli + 99));
  const QString koodisto = RawToStr(kortti->Get(90));
  // The line break makes the link a paragraph of its own; with no description before it, the blank
  // first line is dropped later.
  if (!koodisto.isEmpty()) kuvaus += QStringLiteral("\r\n") + KoodistoLinkki(koodisto);
  if (!kuvaus.isEmpty()) o["description"] = KappaleiksiHtml(kuvaus).toStdString();
  const TIntegerArray a = TLinkMulti::ToArray(kortti->Get(20));
  if (!a.empty()) {
    nlohmann::ordered_json x = nlohmann::ordered_json::array();
    for (int32_t c : a) {
      nlohmann::ordered_json s = Solmu(Kanta, c, Kieli, Syvyys + 1);
      if (!s.is_null()) x.push_back(std::move(s));
    }
    // Alternatives in field 20 win: the node is returned here without its field 30 children being
    // read. An array puts them under items, since they describe its elements.
    if (taulukko)
      o["items"] = nlohmann::ordered_json{{"anyOf", std::move(x)}};
    else
      o["anyOf"] = std::move(x);
    return o;
  }
  const TIntegerArray b = TLinkMulti::ToArray(kortti->Get(30));
  if (b.empty()) return o;
  const TStringArray nimet = TTextMulti::ToArray(kortti->Get(31));
  const TBooleanArray pakolliset = TBooleanMulti::ToArray(kortti->Get(32));
  if (taulukko) {
    // An array has one element schema, so just the first linked card counts.
    nlohmann::ordered_json s = Solmu(Kanta, b.front(), Kieli, Syvyys + 1);
    if (!s.is_null()) o["items"] = std::move(s);
    return o;
  }
  nlohmann::ordered_json ominaisuudet = nlohmann::ordered_json::object();
  for (size_t i = 0; i < b.size(); ++i) {
    const QString nimi = i < nimet.size() ? nimet[i] : QString();
    nlohmann::ordered_json s = Solmu(Kanta, b[i], Kieli, Syvyys + 1);
    // Names are paired with cards by position; a repeated name keeps the later node.
    if (!s.is_null()) ominaisuudet[nimi.toStdString()] = std::move(s);
  }
  o["properties"] = std::move(ominaisuudet);
  if (!pakolliset.empty()) {
    nlohmann::ordered_json vaaditut = nlohmann::ordered_json::array();
    for (size_t i = 0; i < pakolliset.size(); ++i)
      if (pakolliset[i]) vaaditut.push_back((i < nimet.size() ? nimet[i] : QString()).toStdString());
    o["required"] = std::move(vaaditut);
  }
  return o;
}

}  // namespace

nlohmann::ordered_json LuoSkeemaSolmu(TKanta* Kanta, int32_t Kortti, int32_t Kieli) {
  return Solmu(Kanta, Kortti, Kieli, 0);
}

QString KoodistoLinkki(const QString& Osoite) {
  const QStringList osat = Osoite.split(QLatin1Char('/'));
  QString id = Osoite;
  // Searched from the end, so the last "koodisto" part decides: "koodisto/abc/1" gives "abc".
  // Without a part after it the whole address is the link text.
  for (qsizetype i = osat.size() - 1; i >= 0; --i) {
    if (osat.at(i) != QLatin1String("koodisto")) continue;
    if (i + 1 < osat.size()) id = osat.at(i + 1);
    break;
  }
  return QStringLiteral("%1: <a href=\"%2\" target=\"_blank\">%3</a>")
      .arg(LocText(31501, QStringLiteral("Koodisto")), Osoite, id);
}

QString KappaleiksiHtml(const QString& Teksti) {
  QString out;
  for (const QString& rivi : Teksti.split(QStringLiteral("\r\n")))
    if (!rivi.trimmed().isEmpty()) out += QStringLiteral("<p>") + rivi + QStringLiteral("</p>");
  return out;
}
