/*
 * Counts how the values of one chosen field spread over a register's cards, optionally crossed
 * with grouping fields, or averages that field by group, and prints the result as a table. The
 * window's handlers keep one definition up to date, which can be stored as lines of key and value
 * and read back. A calculation fetches one list of values for each field, and the table builders
 * take entry r of every list to be the same card. The order in which LaskeClick places the fields
 * is therefore shared with the builders: columns first, then rows, then blocks. The lists live for
 * one calculation and are freed by a guard object on every way out.
 */
#include "registry/summaries/Jakaumat.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/TulosteVarasto.h"
#include "registry/summaries/YhtVetoRyhmat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Separates the lines of the stored definition and also the values stacked inside one table cell.
const QString kJakRv = QStringLiteral("\r\n");

QString JakBool(bool B) { return B ? QStringLiteral("1") : QStringLiteral("0"); }

// Text that isn't a whole number gives Oletus: with a default of 2 an empty value becomes 2, while
// 3 with spaces around it is still read as 3.
int32_t JakLuku(const QString& S, int32_t Oletus) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return ok ? n : Oletus;
}

// Counts are kept as doubles, like averages, so that the same sorting works for both. This turns
// them back into whole numbers for printing.
QString JakLkm(double V) { return QString::number(std::llround(V)); }
QString JakPros(double V) { return FloatToStrF(V, ffFixed, 7, 2); }
QString JakKa(double V) { return FloatToStrF(V, ffFixed, 10, 2); }

// The value lists' case-free key.
QString JakAvain(const QString& S) { return S.toCaseFolded(); }

// A percentage's text, each value formatted once: a table repeats few
// values over many cells.
class TJakProsentit {
 public:
  // The reference stays valid when later values are added, because an unordered_map doesn't move
  // its elements. RyhmiteltyTaulu depends on this when it uses two results in one string
  // expression.
  const QString& operator()(double V) {
    auto it = FTekstit.find(V);
    if (it == FTekstit.end()) it = FTekstit.emplace(V, JakPros(V)).first;
    return it->second;
  }

 private:
  // Keyed by the value itself: 0.0 and -0.0 give the same text.
  std::unordered_map<double, QString> FTekstit;
};

TVuDerovuTalk* JakTalk() { return SelkarTalk(); }

}  // namespace

// ---- definitions

void TJakaumaKentta::Tyhjaa() {
  Nimi.clear();
  FAlias.clear();
  Haku.clear();
  Tyyppi = 0;
}

// An index outside the list is ignored, so a list box index of -1 does no harm.
void TJakaumaKenttaList::Poista(int Index) {
  if (Index >= 0 && Index < Count()) FKentat.erase(FKentat.begin() + Index);
}

void TJakaumaKenttaList::Vaihda(int A, int B) {
  if (A >= 0 && B >= 0 && A < Count() && B < Count()) std::swap(FKentat[static_cast<size_t>(A)], FKentat[static_cast<size_t>(B)]);
}

// Kanta is left alone, so the window can empty its definition and go on with the same register.
// Numero -1 means not stored, and Jarjestys 2 is the alphabetical order in the window's list.
void TJakauma::Tyhjaa() {
  Nimi.clear();
  Numero = -1;
  HakuMuoto = 0;
  LaskuMuoto = 0;
  Jarjestys = 2;
  NollatPois = true;
  RiviNumerointi = true;
  VertOtsikot = false;
  Otsikko.clear();
  Tilastoiva.Tyhjaa();
  Ryhmittelevat.Tyhjaa();
  Koulu = TulosteidenOmistaja();
  KaikkiKoulut = false;
  OikeusRyhmalla = -1;
}

// The name, owner and visibility are not part of this text; Tallenna puts them in card fields of
// their own. A group's four lines must stay in this order, because LueTeksti starts a group at
// RYHNIMI and adds it to the list at RYHTYPE.
QString TJakauma::KirjoitaMaaritys() const {
  QString s;
  auto rivi = [&s](const QString& Avain, const QString& Arvo) { s += Avain + QLatin1Char('#') + Arvo + kJakRv; };
  rivi(QStringLiteral("HMUOTO"), QString::number(HakuMuoto));
  rivi(QStringLiteral("TILNIMI"), Tilastoiva.Nimi);
  rivi(QStringLiteral("TILALIAS"), Tilastoiva.Alias());
  rivi(QStringLiteral("TILHAKU"), Tilastoiva.Haku);
  rivi(QStringLiteral("TILTYPE"), QString::number(Tilastoiva.Tyyppi));
  rivi(QStringLiteral("LMUOTO"), QString::number(LaskuMuoto));
  rivi(QStringLiteral("NOLLAT"), JakBool(NollatPois));
  rivi(QStringLiteral("RIVINROT"), JakBool(RiviNumerointi));
  rivi(QStringLiteral("JARJESTYS"), QString::number(Jarjestys));
  for (int i = 0; i < Ryhmittelevat.Count(); ++i) {
    const TJakaumaKentta* k = Ryhmittelevat.Items(i);
    rivi(QStringLiteral("RYHNIMI"), k->Nimi);
    rivi(QStringLiteral("RYHALIAS"), k->Alias());
    rivi(QStringLiteral("RYHHAKU"), k->Haku);
    rivi(QStringLiteral("RYHTYPE"), QString::number(k->Tyyppi));
  }
  // A title of several lines goes in as it is, so just its first line has the key in front.
  // LueTeksti gives the later lines, which have no key, to the key before them.
  rivi(QStringLiteral("OTSIKKOSTR"), Otsikko);
  rivi(QStringLiteral("VERTOTS"), JakBool(VertOtsikot));
  return s;
}

// Groups are added to those already there, and keys absent from the text keep their old values
// except for the title and row numbering. The definition should therefore be empty before the
// call.
void TJakauma::LueTeksti(const QString& Teksti) {
  Otsikko.clear();
  RiviNumerointi = true;
  QString avain;
  std::unique_ptr<TJakaumaKentta> ryhma;
  for (QStringView r : QStringView(Teksti).split(u'\n')) {
    if (r.endsWith(u'\r')) r.chop(1);
    if (r.isEmpty()) continue;
    QString arvo;
    const qsizetype risu = r.indexOf(u'#');
    // A line without the mark keeps the previous key. Title lines A and B are stored as
    // OTSIKKOSTR#A and B, and the second is joined to the title with a line break.
    if (risu >= 0) {
      avain = r.left(risu).toString();
      arvo = r.mid(risu + 1).toString();
    } else {
      arvo = r.toString();
    }
    // The default is 1, so an empty or unreadable flag counts as on; 0 or another number turns it
    // off.
    const bool tosi = JakLuku(arvo, 1) == 1;
    if (avain == QLatin1String("HMUOTO")) HakuMuoto = JakLuku(arvo, 0);
    else if (avain == QLatin1String("TILNIMI")) Tilastoiva.Nimi = arvo;
    else if (avain == QLatin1String("TILALIAS")) Tilastoiva.FAlias = arvo;
    else if (avain == QLatin1String("TILHAKU")) Tilastoiva.Haku = arvo;
    else if (avain == QLatin1String("TILTYPE")) Tilastoiva.Tyyppi = JakLuku(arvo, 0);
    else if (avain == QLatin1String("LMUOTO")) LaskuMuoto = JakLuku(arvo, 0);
    else if (avain == QLatin1String("NOLLAT")) NollatPois = tosi;
    else if (avain == QLatin1String("RIVINROT")) RiviNumerointi = tosi;
    else if (avain == QLatin1String("JARJESTYS")) Jarjestys = JakLuku(arvo, 2);
    else if (avain == QLatin1String("VERTOTS")) VertOtsikot = tosi;
    else if (avain == QLatin1String("OTSIKKOSTR")) Otsikko = Otsikko.isEmpty() ? arvo : Otsikko + kJakRv + arvo;
    else if (avain == QLatin1String("RYHNIMI")) {
      ryhma = std::make_unique<TJakaumaKentta>();
      ryhma->Nimi = arvo;
    } else if (ryhma && avain == QLatin1String("RYHALIAS")) ryhma->FAlias = arvo;
    else if (ryhma && avain == QLatin1String("RYHHAKU")) ryhma->Haku = arvo;
    else if (ryhma && avain == QLatin1String("RYHTYPE")) {
      ryhma->Tyyppi = JakLuku(arvo, 0);
      // The move leaves ryhma null, so further group lines are ignored until the next RYHNIMI
      // starts a new group. A group whose RYHTYPE line is missing is not added.
      Ryhmittelevat.Add(std::move(ryhma));
    }
  }
}

// Gives false when the register has no store, the definition has no number or the card can't be
// read. The fields are assigned after these checks, so a failed read leaves the definition as it
// was.
bool TJakauma::LueMaaritys() {
  using namespace tulostevarasto;
  TKanta* varasto = EtsiTulosteVarasto(Kanta);
  if (!varasto || Numero <= 0) return false;
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(Numero) || kortti->Empty()) return false;
  Nimi = kortti->GetText(KenttaNimi);
  Koulu = kortti->GetLink(KenttaOmistaja);
  // A card without an owner is taken to belong to school 1.
  if (Koulu <= 0) Koulu = 1;
  KaikkiKoulut = kortti->Get(KenttaKaikkiKoulut) == QByteArray("1");
  OikeusRyhmalla = kortti->GetLink(KenttaVainRyhma);
  LueTeksti(kortti->GetText(KenttaMaaritys));
  return true;
}

bool TJakauma::Tallenna(int32_t UusiKoulu) {
  using namespace tulostevarasto;
  if (Nimi.isEmpty()) return false;
  // A definition without a card drops the owner and visibility it carried, and the owner is worked
  // out again below: first the user's default owner, then the school picked in the dialog if the
  // user may write there. With UusiKoulu 3 writable the owner is 3, with 0 the default stays. A
  // stored definition keeps its owner.
  if (Numero <= 0 && Koulu >= 0) {
    KaikkiKoulut = false;
    Koulu = -1;
  }
  const QString teksti = KirjoitaMaaritys();
  if (Koulu < 0) Koulu = TulosteidenOmistaja();
  // Saved under a name in a school the user chose: filed under that school
  // (and listed there), unless the user could not write it there again.
  if (Numero <= 0 && UusiKoulu > 0 && !TulosteVainLuku(UusiKoulu)) Koulu = UusiKoulu;
  TKanta* varasto = LuoTulosteKanta();
  const auto epaonnistui = [] {
    ShowMessageBox(LocText(4777, QStringLiteral("Jakauman tallentaminen epäonnistui!")),
                   LocText(242, QStringLiteral("Tallennus epäonnistui!")), MB_OK);
  };
  if (!varasto) {
    epaonnistui();
    return false;
  }
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  KirjoitaTulosteenYhteiset(*kortti, TTulosteLaji::Jakauma, Nimi, Koulu, KaikkiKoulut, OikeusRyhmalla);
  kortti->Add(KenttaMaaritys, teksti.toUtf8());
  // Writes over card Numero or makes a new one, and returns the number of the card. Numero changes
  // only on success, so after a failure a new definition still counts as unsaved.
  const int32_t nro = KirjoitaTulosteKortti(*kortti, Numero);
  if (nro <= 0) {
    epaonnistui();
    return false;
  }
  Numero = nro;
  return true;
}

bool TJakauma::Poista() {
  using namespace tulostevarasto;
  TKanta* varasto = Numero > 0 ? EtsiTulosteVarasto(Kanta) : nullptr;
  if (!varasto) return false;
  // The card is read first to check its kind, because the same store also holds summaries, and a
  // number of another kind must not be deleted here. Nimi is replaced by the stored name on the
  // way.
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(Numero) || kortti->Empty()) return false;
  Nimi = kortti->GetText(KenttaNimi);
  if (kortti->GetText(KenttaLaji).compare(QStringLiteral("jakauma"), Qt::CaseInsensitive) != 0) return false;
  return PoistaTulosteKortti(varasto, Numero);
}

TKanta* TJakauma::LuoTulosteKanta() const { return ::LuoTulosteKanta(Kanta); }

bool TJakauma::ReadOnly() const { return TulosteVainLuku(Koulu); }

// ---- the printout

TJakaumaTuloste::TJakaumaTuloste() = default;

// Covers the ways out on which Print was not reached, such as a discarded printout or an
// exception. Print lowers the flag, so the orientation isn't restored twice.
TJakaumaTuloste::~TJakaumaTuloste() {
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
}

void TJakaumaTuloste::CreateTaulu(TCustomForm* KutsuForm, const QString& Otsikko) {
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (GlobalPrinter) {
    // Saved before the form is shown, so that what is restored later is the orientation from
    // before the printout.
    GlobalPrinter->SaveOrientation();
    FSuuntaTallessa = true;
  }
  auto taulu = std::make_unique<TTulostusTauluSelkar>(KutsuForm);
  taulu->ShowForm();
  // A discarded printout leaves FTaulu empty. LaskeClick tests for that before it builds a table,
  // since the other methods use FTaulu without a null test.
  if (taulu->TulostusKohde() == Hylkaa) return;
  Alusta(std::move(taulu), Otsikko);
}

void TJakaumaTuloste::Alusta(std::unique_ptr<TTulostusTauluSelkar> Taulu, const QString& Otsikko) {
  FTaulu = std::move(Taulu);
  // A title takes header row 1 and pushes the other header rows down by one. The date is on row 2
  // without a title and on row 3 with one.
  FSiirto = Otsikko.trimmed().isEmpty() ? 0 : 1;
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  // Fixed page measures are used when there is no printer to ask.
  h->SetWidth(GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000);
  h->SetAutoHeight(true);
  h->SetColCount(4);
  h->SetColWidths({1500, 6000, 6000, 6000});
  h->SetRowCount(FSiirto + 4);
  TTulostusRow* r0 = h->FindRow(0);
  r0->SetHeight(200);
  r0->SetAutoHeight(false);
  if (FSiirto) {
    TTulostusCell* c = h->CreateCell(1, 1, 0);
    c->SetText(Otsikko);
    c->SetColspan(3);
    c->Font()->SetSize(12);
    c->SetBold(true);
  }
  TTulostusCell* pvm = h->CreateCell(2 + FSiirto, 1, 0);
  pvm->SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Now()));
  pvm->SetColspan(3);
  pvm->SetBold(false);
  h->DefaultFont()->SetStyle(h->DefaultFont()->Style().Include(vfsBold));
  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  m->SetLeft(1500);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(0);
  m->SetWidth(0);
  m->SetHeight(GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700);
  m->SetHorizMargin(60);
  m->SetVertMargin(60);
}

// Row is counted as if there were no title; FSiirto is added here, so the builders can use the
// same row numbers in both cases. Row 3 lands on 4 under a title.
void TJakaumaTuloste::AddHeader(const QString& Header, int Row, int Col) {
  TTulostusGrid* h = FTaulu->HeaderGrid();
  TTulostusCell* c = h->CreateCell(Row + FSiirto, Col, 0);
  c->SetText(Header);
  c->Font()->SetSize(12);
  c->SetBold(true);
  c->SetVertAlign(vaBottom);
}

// Returns the cell so that the caller can go on to set bold or a page break. The table keeps the
// cell.
TTulostusCell* TJakaumaTuloste::AddCell(int Row, int Col, const QString& Cap, uint8_t BBits, THorizAlign HAlign,
                                        TVertAlign VAlign, bool Vertical) {
  TTulostusCell* c = FTaulu->AddSolu(Row, Col, Cap);
  c->SetBorderBits(BBits);
  c->SetHorizAlign(HAlign);
  c->SetVertAlign(VAlign);
  c->SetVertical(Vertical);
  return c;
}

// The default name is used when the definition has no name of its own, as with one that was never
// saved.
void TJakaumaTuloste::Print() {
  if (FTaulu->TulosteNimi().isEmpty()) FTaulu->SetTulosteNimi(LocText(4763, QStringLiteral("Selkar jakaumatuloste")));
  FTaulu->Print();
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
  FSuuntaTallessa = false;
}

// ---- ordering

namespace jakaumat {

// Texts that differ only in letter case count as one, and the spelling met first is kept: Oulu,
// OULU, Espoo gives Espoo, Oulu. The result is in text order, which Aakkosta leaves in place for
// types it has no rule for.
QStringList ErillisetArvot(const QStringList& Arvot) {
  QHash<QString, int> nahty;
  // A text met before has its key seen: only new texts are folded.
  QSet<QString> luettu;
  QStringList erilliset;
  for (const QString& a : Arvot) {
    if (luettu.contains(a)) continue;
    luettu.insert(a);
    const QString k = JakAvain(a);
    if (nahty.contains(k)) continue;
    nahty.insert(k, 0);
    erilliset << a;
  }
  std::stable_sort(erilliset.begin(), erilliset.end(),
                   [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
  return erilliset;
}

// Sorts by what the text means for the field type: as numbers, 10, 2, 9 becomes 2, 9, 10. Other
// types keep the order they came in. Only order 3 turns the list round, so orders 0 and 1 give an
// ascending list here.
QStringList Aakkosta(const QStringList& Lista, int32_t Tyyppi, int32_t Jarjestys) {
  QStringList l = Lista;
  auto lajittele = [&l](auto Avain) {
    // The sort key is worked out once for each value and not again at each comparison. The stable
    // sort leaves values with equal keys in their text order.
    std::vector<std::pair<double, QString>> v;
    v.reserve(static_cast<size_t>(l.size()));
    for (const QString& s : l) v.emplace_back(Avain(s), s);
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    l.clear();
    for (auto& p : v) l << p.second;
  };
  if (Tyyppi == 1 || Tyyppi == 3 || Tyyppi == 11 || Tyyppi == 13)
    lajittele([](const QString& s) { return StrToFloatDefAny(s, 0); });
  else if (Tyyppi == 4 || Tyyppi == 14)
    lajittele([](const QString& s) {
      // Cards without a date are sorted as if dated 01.01.1900, which puts them ahead of later
      // dates.
      return static_cast<double>(PvmKloToDateTime(s.isEmpty() ? QStringLiteral("01.01.1900") : s, QString()));
    });
  else if (Tyyppi == 5 || Tyyppi == 15)
    lajittele([](const QString& s) { return MurtoToFloat(StrToMurto(s)); });
  if (Jarjestys == 3) std::reverse(l.begin(), l.end());
  return l;
}

// Sorts Luvut in place, largest first for order 1 and otherwise smallest first, and returns the
// old position of each number. 3, 1, 2 in order 0 becomes 1, 2, 3 with positions 1, 2, 0.
// JarjestaOts uses the positions to put the headings in the same order.
std::vector<int> JarjestaArray(std::vector<double>& Luvut, int32_t Jarjestys) {
  std::vector<int> idx(Luvut.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::vector<std::pair<double, int>> v;
  for (size_t i = 0; i < Luvut.size(); ++i) v.emplace_back(Luvut[i], static_cast<int>(i));
  // A stable sort gives what exchanging unequal neighbours until none is
  // left gives.
  if (Jarjestys == 1)
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  else
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < v.size(); ++i) {
    Luvut[i] = v[i].first;
    idx[i] = v[i].second;
  }
  return idx;
}

}  // namespace jakaumat

// ---- the builders

namespace {

// Border bits of the table's cells: right and bottom lines.
constexpr uint8_t kJakReunat = 6;

// Lookup of a value list, letter case ignored.
QHash<QString, int> JakHakemisto(const QStringList& Lista) {
  // The list must already be free of texts that differ only in case, as those from ErillisetArvot
  // are; otherwise the later one would replace the earlier index.
  QHash<QString, int> h;
  for (int i = 0; i < Lista.size(); ++i) h.insert(JakAvain(Lista.at(i)), i);
  return h;
}

// Exact lookup (blocks compare letter case).
QHash<QString, int> JakTarkka(const QStringList& Lista) {
  QHash<QString, int> h;
  for (int i = 0; i < Lista.size(); ++i) h.insert(Lista.at(i), i);
  return h;
}

// Gives each text its position in the heading list, or -1 if it isn't there. The callers leave
// rows with -1 out of the table.
std::vector<int> JakIndeksit(const QStringList& Arvot, const QHash<QString, int>& H, bool Tarkka) {
  std::vector<int> v(static_cast<size_t>(Arvot.size()), -1);
  // Each distinct text folded and looked up once.
  QHash<QString, int> loydetyt;
  for (int i = 0; i < Arvot.size(); ++i) {
    const QString& a = Arvot.at(i);
    if (Tarkka) {
      v[static_cast<size_t>(i)] = H.value(a, -1);
      continue;
    }
    auto it = loydetyt.constFind(a);
    if (it == loydetyt.constEnd()) it = loydetyt.insert(a, H.value(JakAvain(a), -1));
    v[static_cast<size_t>(i)] = *it;
  }
  return v;
}

template <typename T>
void JarjestaData(std::vector<T>& V, const std::vector<int>& Idx) {
  std::vector<T> uusi;
  uusi.reserve(V.size());
  for (int i : Idx) uusi.push_back(V[static_cast<size_t>(i)]);
  V.swap(uusi);
}

// Heading i of the result is the one that stood at Idx[i], which is the form JarjestaArray
// returns.
QStringList JarjestaOts(const QStringList& L, const std::vector<int>& Idx) {
  QStringList uusi;
  for (int i : Idx) uusi << L.at(i);
  return uusi;
}

}  // namespace

// The cards without a value form a group of their own, counted like the
// others: its row is its number alone ("1. "), as the value is empty.
QString TJakaumaForm::RiviTeksti(int Numero, const QString& Arvo) const {
  return FJakauma.RiviNumerointi ? QString::number(Numero) % QLatin1String(". ") % Arvo : Arvo;
}

// Prefers the caption in the window's own list, so the printout says what the user picked. Without
// that item the built-in text is used, with the index held within 0 to 3.
QString TJakaumaForm::LaskuTeksti() const {
  const int i = FJakauma.LaskuMuoto;
  if (Laskettavat && i >= 0 && i < Laskettavat->Items()->Count()) return Laskettavat->Items()->Get(i);
  static const int numerot[] = {229, 4793, 4792, 222};
  static const char* const tekstit[] = {"Jakaumat", "Jakaumat ja prosentit", "Prosentit", "Keskiarvot"};
  const int k = std::clamp(i, 0, 3);
  return LocText(numerot[k], QString::fromUtf8(tekstit[k]));
}

// Work[0] holds card numbers and gets no headings, so the headings of Work[p] are at FOtsikot[p -
// 1]. The builders count on this shift of one.
void TJakaumaForm::AsetaTaulukot(std::vector<QStringList> Work) {
  FArrWork = std::move(Work);
  FOtsikot.clear();
  for (size_t p = 1; p < FArrWork.size(); ++p) FOtsikot.push_back(jakaumat::ErillisetArvot(FArrWork[p]));
}

void TJakaumaForm::VapautaTaulukot() {
  FArrWork.clear();
  FOtsikot.clear();
  FKeskiarvot.clear();
}

void TJakaumaForm::TulostaJakauma(TJakaumaTuloste& T) {
  const TJakauma& j = FJakauma;
  // Alphabetical orders are applied before counting, because the counts are placed by heading
  // position. Orders by size have to wait until the counts are known.
  QStringList arvot = FOtsikot.at(0);
  if (j.Jarjestys >= 2) arvot = jakaumat::Aakkosta(arvot, j.Tilastoiva.Tyyppi, j.Jarjestys);
  const QHash<QString, int> h = JakHakemisto(arvot);
  std::vector<double> lkm(static_cast<size_t>(arvot.size()), 0);
  const QStringList& rivit = FArrWork.at(1);
  for (const QString& a : rivit)
    if (const int i = h.value(JakAvain(a), -1); i >= 0) lkm[static_cast<size_t>(i)] += 1;
  // The percentages are taken of all the reply rows, cards without a value included.
  const double t = rivit.size();
  // Moves the counts and the headings together. Values A, B, B in order 1 give counts 1, 2, which
  // become 2, 1 with headings B, A and shares 66.67 and 33.33.
  if (j.Jarjestys < 2) arvot = JarjestaOts(arvot, jakaumat::JarjestaArray(lkm, j.Jarjestys));
  T.AddHeader(LaskuTeksti(), 1, 1);
  T.AddHeader(j.Tilastoiva.Alias() + QStringLiteral(": "), 3, 1);
  int rivi = 1;
  int k = 1;
  double prosentit = 0;
  for (int i = 0; i < arvot.size(); ++i) {
    const double n = lkm[static_cast<size_t>(i)];
    // Checked before the row number is taken, so the printed numbers run without gaps.
    if (n == 0 && j.NollatPois) continue;
    const double p = t != 0 ? n / t * 100 : 0;
    prosentit += p;
    T.AddCell(rivi, 1, RiviTeksti(k++, arvot.at(i)), kJakReunat, haLeft, vaTop, false);
    const QString s = j.LaskuMuoto == 0 ? JakLkm(n) : j.LaskuMuoto == 1 ? JakLkm(n) + kJakRv + JakPros(p) : JakPros(p);
    T.AddCell(rivi++, 2, s, kJakReunat, haRight, vaTop, false);
  }
  T.AddCell(rivi, 1, FYhtCap, kJakReunat, haLeft, vaTop, false)->SetBold(true);
  const QString s = j.LaskuMuoto == 0   ? JakLkm(t)
                    : j.LaskuMuoto == 1 ? JakLkm(t) + kJakRv + JakPros(prosentit)
                                        : JakPros(prosentit);
  T.AddCell(rivi, 2, s, kJakReunat, haRight, vaTop, false);
  T.Print();
}

// Needs exactly one grouping field: FArrWork[1] holds the group of each card and FKeskiarvot its
// value at the same position.
void TJakaumaForm::TulostaKeskiarvot(TJakaumaTuloste& T) {
  const TJakauma& j = FJakauma;
  const TJakaumaKentta* g1 = j.RyhmittelevaOfIndex(0);
  QStringList ryhmat = FOtsikot.at(0);
  if (j.Jarjestys >= 2) ryhmat = jakaumat::Aakkosta(ryhmat, g1 ? g1->Tyyppi : 0, j.Jarjestys);
  const QHash<QString, int> h = JakHakemisto(ryhmat);
  std::vector<double> summa(static_cast<size_t>(ryhmat.size()), 0), lkm(summa.size(), 0);
  const QStringList& rivit = FArrWork.at(1);
  for (int r = 0; r < rivit.size(); ++r) {
    const int i = h.value(JakAvain(rivit.at(r)), -1);
    const double n = r < static_cast<int>(FKeskiarvot.size()) ? FKeskiarvot[static_cast<size_t>(r)] : 0;
    if (i < 0) continue;
    summa[static_cast<size_t>(i)] += n;
    // A zero value, which is also what an empty or unreadable one becomes, is not counted, so it
    // doesn't pull the average down. 8, 0 and 6 give 14 / 2 = 7.
    if (n != 0) lkm[static_cast<size_t>(i)] += 1;
  }
  double kokoSumma = 0, kokoLkm = 0;
  std::vector<double> ka(summa.size(), 0);
  for (size_t i = 0; i < summa.size(); ++i) {
    kokoSumma += summa[i];
    kokoLkm += lkm[i];
    ka[i] = lkm[i] != 0 ? summa[i] / lkm[i] : 0;
  }
  // Comes after the averages are ready, since orders 0 and 1 sort by them. ka is sorted in place
  // along with the headings.
  if (j.Jarjestys < 2) ryhmat = JarjestaOts(ryhmat, jakaumat::JarjestaArray(ka, j.Jarjestys));
  T.AddHeader(LaskuTeksti(), 1, 1);
  T.AddHeader(j.Tilastoiva.Alias() + QStringLiteral(": "), 3, 1);
  int rivi = 1;
  int k = 1;
  for (int i = 0; i < ryhmat.size(); ++i) {
    const double a = ka[static_cast<size_t>(i)];
    if (!(a > 0) && j.NollatPois) continue;
    T.AddCell(rivi, 1, RiviTeksti(k++, ryhmat.at(i)), kJakReunat, haLeft, vaTop, false);
    T.AddCell(rivi++, 2, JakKa(a), kJakReunat, haRight, vaTop, false);
  }
  T.AddCell(rivi, 1, FYhtCap, kJakReunat, haLeft, vaTop, false)->SetBold(true);
  // The overall average comes from the sums, not from the group averages. A group of 8, 8, 8 and a
  // group of 6 give 30 / 4 = 7.50, where the mean of the two averages would be 7.00.
  T.AddCell(rivi, 2, kokoLkm != 0 ? JakKa(kokoSumma / kokoLkm) : QStringLiteral("0,00"), kJakReunat, haRight, vaTop,
            false);
  T.Print();
}

void TJakaumaForm::TulostaRyhmitelty(TJakaumaTuloste& T) { RyhmiteltyTaulu(T, false); }

void TJakaumaForm::TulostaKeskiarvotRyhmitelty(TJakaumaTuloste& T) { RyhmiteltyTaulu(T, true); }

// Builds one table for each combination of block values, with row and column totals. For counts
// the first grouping field gives the columns and the statistic field the rows; for averages the
// second grouping field gives the columns and the first one the rows. The remaining grouping
// fields form the blocks. LaskeClick must have placed the work lists in the same way, and both
// kinds need at least two fields in all.
void TJakaumaForm::RyhmiteltyTaulu(TJakaumaTuloste& T, bool Keskiarvot) {
  const TJakauma& j = FJakauma;
  const int n = j.Ryhmittelevat.Count();
  TJakProsentit pros;
  // Columns, rows and the fields of the blocks by position.
  const TJakaumaKentta* sarakeKentta = Keskiarvot ? j.RyhmittelevaOfIndex(1) : j.RyhmittelevaOfIndex(0);
  const TJakaumaKentta* riviKentta = Keskiarvot ? j.RyhmittelevaOfIndex(0) : &j.Tilastoiva;
  const int ekaLohko = Keskiarvot ? 2 : 1;
  std::vector<const TJakaumaKentta*> lohkoKentat;
  for (int g = ekaLohko; g < n; ++g) lohkoKentat.push_back(j.RyhmittelevaOfIndex(g));
  const int jarj = j.Jarjestys;
  QStringList sarakkeet = FOtsikot.at(0);
  QStringList riviarvot = FOtsikot.at(1);
  if (jarj >= 2) riviarvot = jakaumat::Aakkosta(riviarvot, riviKentta->Tyyppi, jarj);
  std::vector<QStringList> lohkot;
  for (size_t b = 0; b < lohkoKentat.size(); ++b) lohkot.push_back(FOtsikot.at(2 + b));
  // Counts sort columns and blocks by field type. Averages leave them in the text order of
  // ErillisetArvot and sort just the rows.
  if (!Keskiarvot) {
    sarakkeet = jakaumat::Aakkosta(sarakkeet, sarakeKentta->Tyyppi, jarj);
    for (size_t b = 0; b < lohkot.size(); ++b) lohkot[b] = jakaumat::Aakkosta(lohkot[b], lohkoKentat[b]->Tyyppi, jarj);
  }
  const int c = sarakkeet.size();
  const int rows = static_cast<int>(FArrWork.at(1).size());
  // Each reply row's column, row and block, looked up once.
  const std::vector<int> sarakeIdx = JakIndeksit(FArrWork.at(1), JakHakemisto(sarakkeet), false);
  const std::vector<int> riviIdxAlku = JakIndeksit(FArrWork.at(2), JakHakemisto(riviarvot), false);
  // Numbers the blocks so that the first block field changes fastest. With fields of 3 and 2
  // values, positions 2 and 1 give block 2 + 3 * 1 = 5 out of 6. A row whose value isn't found in
  // one field gets -1 and stays outside the blocks.
  std::vector<long long> lohkoIdx(static_cast<size_t>(rows), 0);
  long long lohkoja = 1;
  for (size_t b = 0; b < lohkot.size(); ++b) {
    const std::vector<int> ix = JakIndeksit(FArrWork.at(3 + b), JakTarkka(lohkot[b]), true);
    for (int r = 0; r < rows; ++r) {
      long long& l = lohkoIdx[static_cast<size_t>(r)];
      if (l < 0) continue;
      const int i = ix[static_cast<size_t>(r)];
      l = i < 0 ? -1 : l + lohkoja * i;
    }
    lohkoja *= std::max<long long>(1, lohkot[b].size());
    // A block field without headings leaves no blocks, so no table is laid out.
    if (lohkot[b].isEmpty()) lohkoja = 0;
  }
  // The rows are gathered by block beforehand, so a table goes through its own rows and not the
  // whole reply again.
  QHash<long long, std::vector<int>> lohkonRivit;
  for (int r = 0; r < rows; ++r)
    if (lohkoIdx[static_cast<size_t>(r)] >= 0) lohkonRivit[lohkoIdx[static_cast<size_t>(r)]].push_back(r);

  T.AddHeader(LaskuTeksti(), 1, 1);
  if (Keskiarvot) {
    T.AddHeader(j.Tilastoiva.Alias() + QStringLiteral(": "), 3, 1);
    QStringList nimet;
    for (int g = 1; g < n; ++g) nimet << j.RyhmittelevaOfIndex(g)->Alias();
    T.AddHeader(nimet.join(QStringLiteral(", ")), 4, 1);
  }
  const bool pysty = j.VertOtsikot;
  const int mode = j.LaskuMuoto;
  int rivi = 0;
  // Goes through every combination, so one that no card falls into still gets its title, headings
  // and total row.
  for (long long lohko = 0; lohko < lohkoja; ++lohko) {
    // Spacer, title and caption rows.
    TTulostusCell* valikko = T.AddCell(rivi, 1, QStringLiteral(" "), 0, haLeft, vaTop, false);
    if (lohko > 0) valikko->SetSuggestPageBreak(true);
    ++rivi;
    if (!lohkot.empty()) {
      QString otsikko;
      long long jaettava = lohko;
      for (size_t b = 0; b < lohkot.size(); ++b) {
        // Undoes the numbering made above: block 5 with fields of 3 and 2 values gives 5 % 3 = 2,
        // then 5 / 3 = 1 and 1 % 2 = 1.
        const int i = static_cast<int>(jaettava % lohkot[b].size());
        jaettava /= lohkot[b].size();
        if (b > 0) otsikko += Keskiarvot ? QStringLiteral(", ") : QStringLiteral(",");
        otsikko += lohkoKentat[b]->Alias() + QStringLiteral(" = ") + lohkot[b].at(i);
      }
      T.AddCell(rivi++, 1, otsikko, 0, haLeft, vaTop, false)->SetBold(!Keskiarvot);
    }
    T.AddCell(rivi, 1, riviKentta->Alias() + QStringLiteral("/") + kJakRv + sarakeKentta->Alias(), kJakReunat, haLeft,
              pysty ? vaBottom : vaTop, false)
        ->SetBold(true);
    // Column 1 belongs to the row headings, so value s is in table column 2 + s and the row total
    // in column 2 + c.
    for (int s = 0; s < c; ++s) T.AddCell(rivi, 2 + s, sarakkeet.at(s), kJakReunat, haLeft, vaCenter, pysty)->SetBold(true);
    T.AddCell(rivi++, 2 + c, FYhtCap, kJakReunat, haLeft, vaCenter, pysty)->SetBold(true);

    const int r = riviarvot.size();
    // The cells are stored row after row: with 4 columns, row 2 and column 1 are at 2 * 4 + 1 = 9.
    // The same formula is used at each place that reads them.
    std::vector<double> solu(static_cast<size_t>(r) * c, 0), lkm(solu.size(), 0);
    std::vector<double> riviSumma(static_cast<size_t>(r), 0), riviLkm(static_cast<size_t>(r), 0);
    for (int rr : lohkonRivit.value(lohko)) {
      const int si = sarakeIdx[static_cast<size_t>(rr)];
      const int ri = riviIdxAlku[static_cast<size_t>(rr)];
      if (si < 0 || ri < 0) continue;
      const size_t k = static_cast<size_t>(ri) * c + si;
      if (!Keskiarvot) {
        solu[k] += 1;
        riviSumma[static_cast<size_t>(ri)] += 1;
        continue;
      }
      const double v = rr < static_cast<int>(FKeskiarvot.size()) ? FKeskiarvot[static_cast<size_t>(rr)] : 0;
      solu[k] += v;
      // As in TulostaKeskiarvot, a zero value is left out of the number of values, both for the
      // cell and for the row.
      if (v != 0) {
        lkm[k] += 1;
        riviSumma[static_cast<size_t>(ri)] += v;
        riviLkm[static_cast<size_t>(ri)] += 1;
      }
    }
    // The row order of this block.
    std::vector<double> avain(static_cast<size_t>(r));
    // The key of a row is its count or its average. It decides the order of the rows and is also
    // printed as the row total.
    for (int i = 0; i < r; ++i)
      avain[static_cast<size_t>(i)] = Keskiarvot ? (riviLkm[static_cast<size_t>(i)] != 0
                                                        ? riviSumma[static_cast<size_t>(i)] / riviLkm[static_cast<size_t>(i)]
                                                        : 0)
                                                 : riviSumma[static_cast<size_t>(i)];
    // For the alphabetical orders the rows are already in place, so the order is simply 0, 1, 2
    // and so on.
    std::vector<int> jarjestys(static_cast<size_t>(r));
    std::iota(jarjestys.begin(), jarjestys.end(), 0);
    if (jarj < 2) {
      // A copy is sorted, because avain is still read by the original row number when the rows are
      // printed.
      std::vector<double> a = avain;
      jarjestys = jakaumat::JarjestaArray(a, jarj);
    }
    std::vector<double> sarakeTot(static_cast<size_t>(c), 0);
    double g = 0;
    if (!Keskiarvot) {
      // The column totals must be complete before the first row is printed, since each cell shows
      // its share of its column.
      for (int i = 0; i < r; ++i)
        for (int s = 0; s < c; ++s) sarakeTot[static_cast<size_t>(s)] += solu[static_cast<size_t>(i) * c + s];
      for (double v : sarakeTot) g += v;
    }
    std::vector<double> sarakePros(static_cast<size_t>(c), 0), sarakeSumma(static_cast<size_t>(c), 0),
        sarakeLkm(static_cast<size_t>(c), 0);
    double osuudet = 0;
    int numero = 1;
    for (int i : jarjestys) {
      const double tot = avain[static_cast<size_t>(i)];
      // Skipped rows don't use up a row number. Their column sums aren't gathered either, but they
      // hold nothing that would change the totals.
      if (j.NollatPois && (Keskiarvot ? tot == 0 : !(tot > 0))) continue;
      T.AddCell(rivi, 1, RiviTeksti(numero++, riviarvot.at(i)), kJakReunat, haLeft, vaTop, false);
      double riviPros = 0;
      for (int s = 0; s < c; ++s) {
        const size_t k = static_cast<size_t>(i) * c + s;
        QString teksti;
        if (Keskiarvot) {
          teksti = JakKa(lkm[k] != 0 ? solu[k] / lkm[k] : 0);
          sarakeSumma[static_cast<size_t>(s)] += solu[k];
          sarakeLkm[static_cast<size_t>(s)] += lkm[k];
        } else {
          // rp is the cell's share of its row and cp its share of its column. A cell of 3 in a row
          // of 4 and a column of 6 shows 75.00 and 50.00. A zero total gives 0 instead of a
          // division by zero.
          const double rp = tot != 0 ? solu[k] / tot * 100 : 0;
          const double st = sarakeTot[static_cast<size_t>(s)];
          const double cp = st != 0 ? solu[k] / st * 100 : 0;
          riviPros += rp;
          sarakePros[static_cast<size_t>(s)] += cp;
          // Built in one piece: the table has thousands of these.
          if (mode == 0)
            teksti = JakLkm(solu[k]);
          else if (mode == 1)
            teksti = JakLkm(solu[k]) % kJakRv % pros(rp) % kJakRv % pros(cp);
          else
            teksti = pros(rp) % kJakRv % pros(cp);
        }
        T.AddCell(rivi, 2 + s, teksti, kJakReunat, haRight, vaTop, false);
      }
      QString yht;
      if (Keskiarvot) {
        yht = JakKa(tot);
      } else {
        // The row's share of the whole block, printed last in the total column. The shares are
        // added up unrounded in osuudet for the bottom right cell.
        const QString osuus = g != 0 ? pros(tot / g * 100) : QStringLiteral("0");
        if (tot != 0 && g != 0) osuudet += tot / g * 100;
        yht = mode == 0   ? JakLkm(tot)
              : mode == 1 ? JakLkm(tot) + kJakRv + pros(riviPros) + kJakRv + osuus
                          : pros(riviPros) + kJakRv + osuus;
      }
      T.AddCell(rivi++, 2 + c, yht, kJakReunat, haRight, vaTop, false);
    }
    T.AddCell(rivi, 1, FYhtCap, kJakReunat, haLeft, vaTop, false)->SetBold(true);
    double kaikkiSumma = 0, kaikkiLkm = 0;
    // The total row. For averages it divides the column's sum by its number of nonzero values, so
    // a column with many values weighs more in the overall average than one with few.
    for (int s = 0; s < c; ++s) {
      QString teksti;
      if (Keskiarvot) {
        const double l = sarakeLkm[static_cast<size_t>(s)];
        teksti = l != 0 ? JakKa(sarakeSumma[static_cast<size_t>(s)] / l) : QStringLiteral("0,00");
        kaikkiSumma += sarakeSumma[static_cast<size_t>(s)];
        kaikkiLkm += l;
      } else {
        const double st = sarakeTot[static_cast<size_t>(s)];
        teksti = mode == 0   ? JakLkm(st)
                 : mode == 1 ? JakLkm(st) + kJakRv + pros(sarakePros[static_cast<size_t>(s)])
                             : pros(sarakePros[static_cast<size_t>(s)]);
      }
      T.AddCell(rivi, 2 + s, teksti, kJakReunat, haRight, vaTop, false);
    }
    const QString yht = Keskiarvot ? (kaikkiLkm != 0 ? JakKa(kaikkiSumma / kaikkiLkm) : QStringLiteral("0,00"))
                        : mode == 0 ? JakLkm(g)
                        : mode == 1 ? JakLkm(g) + kJakRv + pros(osuudet)
                                    : pros(osuudet);
    T.AddCell(rivi, 2 + c, yht, kJakReunat, haRight, vaTop, false);
    // Steps past the total row and leaves one empty row before the next block.
    rivi += 2;
  }
  T.Print();
}

// ---- the window

namespace {

int Jsp(int N) { return ScaleByDpi(N); }

// The form is passed to the constructor as owner and destroys the control with itself, so the
// pointers kept in the form need no delete. Parent decides where the control is shown. Measures
// are given unscaled and scaled here.
template <typename T>
T* JakLuo(TJakaumaForm* Form, TWinControl* Parent, const char* Nimi, int L, int T_, int W, int H) {
  auto* c = new T(Form);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetBounds(Jsp(L), Jsp(T_), Jsp(W), Jsp(H));
  c->SetParent(Parent);
  return c;
}

// The item belongs to the form. Without an action it gets no click handler.
TMenuItem* JakMenu(TJakaumaForm* F, TMenuItem* Isa, std::function<void()> Toiminto) {
  auto* m = new TMenuItem(F);
  if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
  Isa->Add(m);
  return m;
}

void JakErotin(TJakaumaForm* F, TMenuItem* Isa) {
  auto* m = new TMenuItem(F);
  m->SetCaption(QStringLiteral("-"));
  Isa->Add(m);
}

}  // namespace

// Creates the controls and joins their handlers to the definition. Most captions are left to
// DoShow, which sets them again each time the window is shown.
TJakaumaForm::TJakaumaForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("JakaumaForm"));
  SetBorderStyle(bsDialog);
  SetClientWidth(Jsp(560));
  SetClientHeight(Jsp(430));
  FYhtCap = LocText(4765, QStringLiteral("Yht."));

  TilastoivaGrp = JakLuo<TGroupBox>(this, this, "TilastoivaGrp", 8, 6, 300, 56);
  EditDepended = JakLuo<TEdit>(this, TilastoivaGrp, "EditDepended", 8, 20, 186, 21);
  EditDepended->SetReadOnly(true);
  // The field can't be typed into; a click opens the search window in which it is chosen.
  EditDepended->OnClick = [this](TObject*) { MaaritaKenttaClick(true); };
  MuutaTilBtn = JakLuo<TButton>(this, TilastoivaGrp, "MuutaTilBtn", 200, 19, 92, 23);
  MuutaTilBtn->OnClick = [this](TObject*) { MuutaTilClick(); };

  RyhmittelevaGrp = JakLuo<TGroupBox>(this, this, "RyhmittelevaGrp", 8, 66, 300, 188);
  LBIndepended = JakLuo<TListBox>(this, RyhmittelevaGrp, "LBIndepended", 8, 20, 186, 160);
  BtnLisaa = JakLuo<TButton>(this, RyhmittelevaGrp, "BtnLisaa", 200, 20, 92, 23);
  MuutaRyhBtn = JakLuo<TButton>(this, RyhmittelevaGrp, "MuutaRyhBtn", 200, 46, 92, 23);
  BtnPoista = JakLuo<TButton>(this, RyhmittelevaGrp, "BtnPoista", 200, 72, 92, 23);
  BtnUp = JakLuo<TButton>(this, RyhmittelevaGrp, "BtnUp", 200, 104, 44, 23);
  BtnDown = JakLuo<TButton>(this, RyhmittelevaGrp, "BtnDown", 248, 104, 44, 23);
  BtnUp->SetCaption(QStringLiteral("\u25B2"));
  BtnDown->SetCaption(QStringLiteral("\u25BC"));
  BtnLisaa->OnClick = [this](TObject*) { MaaritaKenttaClick(false); };
  MuutaRyhBtn->OnClick = [this](TObject*) { MuutaRyhClick(); };
  BtnPoista->OnClick = [this](TObject*) { PoistaRyhClick(); };
  BtnUp->OnClick = [this](TObject*) { SiirraRyh(true); };
  BtnDown->OnClick = [this](TObject*) { SiirraRyh(false); };

  OtsikkoGrp = JakLuo<TGroupBox>(this, this, "OtsikkoGrp", 8, 258, 300, 96);
  OtsikkoMemo = JakLuo<TMemo>(this, OtsikkoGrp, "OtsikkoMemo", 8, 20, 284, 68);
  OtsikkoMemo->Font()->SetStyle(TFontStyles{fsBold});
  OtsikkoMemo->OnExit = [this](TObject* S) { OtsikkoMemoExit(S); };

  HakuValinta = JakLuo<TRadioGroup>(this, this, "HakuValinta", 316, 6, 236, 82);
  Laskettavat = JakLuo<TRadioGroup>(this, this, "Laskettavat", 316, 92, 236, 98);
  Jarjestys = JakLuo<TRadioGroup>(this, this, "Jarjestys", 316, 194, 236, 98);
  HakuValinta->OnClick = [this](TObject* S) { HakuValintaClick(S); };
  Laskettavat->OnClick = [this](TObject* S) { LaskettavatClick(S); };
  Jarjestys->OnClick = [this](TObject* S) { JarjestysClick(S); };

  AsetuksetGrp = JakLuo<TGroupBox>(this, this, "AsetuksetGrp", 316, 296, 236, 72);
  ChNollaRivi = JakLuo<TCheckBox>(this, AsetuksetGrp, "ChNollaRivi", 8, 18, 220, 17);
  RiviNrotChk = JakLuo<TCheckBox>(this, AsetuksetGrp, "RiviNrotChk", 8, 34, 220, 17);
  SarPystyynChk = JakLuo<TCheckBox>(this, AsetuksetGrp, "SarPystyynChk", 8, 50, 220, 17);
  // Ticked before the handlers are attached, so that these first values don't pass through them.
  ChNollaRivi->SetChecked(true);
  RiviNrotChk->SetChecked(true);
  ChNollaRivi->OnClick = [this](TObject*) { FJakauma.NollatPois = ChNollaRivi->Checked(); };
  RiviNrotChk->OnClick = [this](TObject*) { FJakauma.RiviNumerointi = RiviNrotChk->Checked(); };
  SarPystyynChk->OnClick = [this](TObject*) { FJakauma.VertOtsikot = SarPystyynChk->Checked(); };

  TyhjaaBtn = JakLuo<TButton>(this, this, "TyhjaaBtn", 8, 398, 92, 25);
  TyhjaaBtn->OnClick = [this](TObject*) { TyhjaaMnuClick(); };
  Laske = JakLuo<TButton>(this, this, "Laske", 460, 398, 92, 25);
  Laske->OnClick = [this](TObject*) { LaskeClick(); };

  JakaumatMnu = new TMainMenu(this);
  ToiminnotMnu = new TMenuItem(this);
  JakaumatMnu->Items()->Add(ToiminnotMnu);
  TyhjaaMnu = JakMenu(this, ToiminnotMnu, [this] { TyhjaaMnuClick(); });
  AvaaMnu = JakMenu(this, ToiminnotMnu, [this] { AvaaMnuClick(); });
  JakErotin(this, ToiminnotMnu);
  TallennaMnu = JakMenu(this, ToiminnotMnu, [this] { TallennaMnuClick(); });
  TallennaAsMnu = JakMenu(this, ToiminnotMnu, [this] { TallennaAsMnuClick(); });
  JakErotin(this, ToiminnotMnu);
  PoistaMnu = JakMenu(this, ToiminnotMnu, [this] { PoistaMnuClick(); });
  JakErotin(this, ToiminnotMnu);
  SuljeMnu = JakMenu(this, ToiminnotMnu, [this] { Close(); });
  AsetuksetMnu = new TMenuItem(this);
  JakaumatMnu->Items()->Add(AsetuksetMnu);
  AsetuksetJakaumaMnu = JakMenu(this, AsetuksetMnu, [this] { AsetuksetJakaumaMnuClick(); });
  SetMenu(JakaumatMnu);
}

TJakaumaForm::~TJakaumaForm() = default;

// The definition has its own pointer to the register, used for finding the store, and the two must
// be kept the same.
void TJakaumaForm::SetKanta(TKanta* Value) {
  FKanta = Value;
  FJakauma.Kanta = Value;
}

void TJakaumaForm::SetRekRuutu(TCustomRekRuutu* Value) {
  FRekRuutu = Value;
  SetKanta(Value ? Value->RekKanta() : nullptr);
}

void TJakaumaForm::SetTilastoiva(int32_t Knt, const QString& Aakkostus) {
  // Without a field number the statistic field chosen earlier is kept, which matters because the
  // window is reused.
  if (Knt <= 0) return;
  TJakaumaKentta& t = FJakauma.Tilastoiva;
  t.Nimi = KannanHakuriviAsText(FKanta, Aakkostus, -1);
  t.Haku = Aakkostus;
  // The alias belonged to the previous field and would give the new one a wrong name in the
  // printout.
  t.FAlias.clear();
  TSelkarKentat* kentat = SelkarKentat();
  t.Tyyppi = kentat && FKanta ? kentat->KentanTyyppi(FKanta, Knt) : 0;
  EditDepended->SetText(t.Nimi);
}

void TJakaumaForm::DoShow() {
  SetCaption(FJakauma.Nimi.isEmpty() ? LocText(229, QStringLiteral("Jakaumat"))
                                     : LocText(229, QStringLiteral("Jakaumat")) + QStringLiteral(" [") +
                                           FJakauma.Nimi + QLatin1Char(']'));
  Laske->SetCaption(LocText(223, QStringLiteral("Laske")));
  HakuValinta->SetCaption(LocText(4796, QStringLiteral("Tilastoon laskettavat kortit")));
  Laskettavat->SetCaption(LocText(4790, QStringLiteral("Lasketaan")));
  Jarjestys->SetCaption(LocText(4774, QStringLiteral("Järjestys")));
  OtsikkoGrp->SetCaption(LocText(4766, QStringLiteral("Jakauman otsikko")));
  TilastoivaGrp->SetCaption(LocText(4791, QStringLiteral("Tilastoitava kenttä")));
  MuutaTilBtn->SetCaption(LocText(4773, QStringLiteral("Muuta nimeä")));
  MuutaRyhBtn->SetCaption(MuutaTilBtn->Caption());
  RyhmittelevaGrp->SetCaption(LocText(4788, QStringLiteral("Ryhmittelevät kentät")));
  BtnLisaa->SetCaption(LocText(25, QStringLiteral("Lisää")));
  BtnPoista->SetCaption(LocText(3, QStringLiteral("Poista")));
  TyhjaaBtn->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  AsetuksetGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  ChNollaRivi->SetCaption(LocText(4789, QStringLiteral("Poista nollarivit")));
  RiviNrotChk->SetCaption(LocText(4767, QStringLiteral("Tulosta rivinumerot")));
  SarPystyynChk->SetCaption(LocText(6472, QStringLiteral("Tulosta sarakeotsikko pystyyn")));
  ToiminnotMnu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  TyhjaaMnu->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  AvaaMnu->SetCaption(LocText(246, QStringLiteral("Avaa")));
  TallennaMnu->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaAsMnu->SetCaption(LocText(245, QStringLiteral("Tallenna nimellä")));
  PoistaMnu->SetCaption(LocText(3, QStringLiteral("Poista")));
  SuljeMnu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  AsetuksetMnu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  AsetuksetJakaumaMnu->SetCaption(LocText(4785, QStringLiteral("Jakauman ominaisuudet...")));
  // The window is hidden and shown again, so the lists and the first defaults are set once. Doing
  // it at each show would double the items and lose the user's choices.
  if (!FTaytetty) {
    FTaytetty = true;
    TaytaKorttiValinta(HakuValinta, LocText(4795, QStringLiteral("Rekisteriruutuun haetut")),
                       LocText(4764, QStringLiteral("Kaikki valitut kortit")));
    // The position of an item is the number stored in LaskuMuoto, and the same goes for Jarjestys
    // below. The items must therefore keep their order, or saved definitions would change meaning.
    for (const auto& [n, t] : {std::pair{229, "Jakaumat"}, std::pair{4793, "Jakaumat ja prosentit"},
                               std::pair{4792, "Prosentit"}, std::pair{222, "Keskiarvot"}})
      Laskettavat->Items()->Add(LocText(n, QString::fromUtf8(t)));
    for (const auto& [n, t] : {std::pair{4772, "Nouseva"}, std::pair{4771, "Laskeva"}, std::pair{4770, "A..Ö"},
                               std::pair{4769, "Ö..A"}})
      Jarjestys->Items()->Add(LocText(n, QString::fromUtf8(t)));
    FJakauma.HakuMuoto = 1;
    FJakauma.LaskuMuoto = 0;
    FJakauma.Jarjestys = 2;
    Laskettavat->SetItemIndex(0);
    Jarjestys->SetItemIndex(2);
  }
  // Asked at each show, since what is marked in the register window may differ from last time. The
  // choice that comes back replaces the one in the definition.
  FJakauma.HakuMuoto = MerkitytValittavissa(HakuValinta, FRekRuutu, FJakauma.HakuMuoto);
  HakuValinta->SetItemIndex(FJakauma.HakuMuoto);
  FJakauma.Kanta = FKanta;
  PaivitaValikot();
  TForm::DoShow();
}

void TJakaumaForm::DoClose(TCloseAction& Action) {
  // The window is hidden, not freed, so AvaaJakaumaIkkuna finds it again with its definition.
  Action = caHide;
  TForm::DoClose(Action);
}

// Compares the owner of a stored card with the user's rights. With no card, session or store there
// is no owner to compare, and the answer is true.
bool TJakaumaForm::TallennusSallittu(int32_t Kortti) {
  if (Kortti <= 0) return true;
  TVuDerovuTalk* talk = JakTalk();
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (!talk || !varasto) return true;
  return !TulosteVainLuku(VarRawToInt(talk->GetField(varasto->Nimi(), Kortti, tulostevarasto::KenttaOmistaja)));
}

void TJakaumaForm::PaivitaValikot() {
  // Plain saving needs a name and an owner that the user may write for. Saving under a name stays
  // open, as it does its own check on the chosen card.
  TallennaMnu->SetEnabled(!FJakauma.Nimi.isEmpty() && TallennusSallittu(FJakauma.Numero));
  TallennaAsMnu->SetEnabled(true);
  PoistaMnu->SetEnabled(true);
  TVuDerovuTalk* talk = JakTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  AsetuksetJakaumaMnu->SetEnabled(o && FKanta && o->KannanOikeusSallittu(FKanta, 13));
  // Without a statistic field there is nothing to calculate; LaskeClick makes the same test.
  Laske->SetEnabled(!FJakauma.Tilastoiva.Haku.trimmed().isEmpty());
}

// Changing the controls may run handlers that write into FJakauma, so callers empty the definition
// after this call and not before it.
void TJakaumaForm::TyhjennaNaytto() {
  HakuValinta->SetItemIndex(0);
  EditDepended->SetText(QString());
  Laskettavat->SetItemIndex(0);
  Jarjestys->SetItemIndex(2);
  ChNollaRivi->SetChecked(true);
  RiviNrotChk->SetChecked(true);
  SarPystyynChk->SetChecked(false);
  LBIndepended->Clear();
  OtsikkoMemo->Lines()->Clear();
  SetCaption(LocText(229, QStringLiteral("Jakaumat")));
}

// Teksti changes only when the user accepts the dialog, so the caller can simply return on false.
bool TJakaumaForm::KysyAlias(QString& Teksti) {
  TKysyNimi k(this);
  k.SetQuestion(LocText(144, QStringLiteral("Anna nimi")));
  k.SetLineText(Teksti);
  CenterForm(&k, this);
  k.ShowModal();
  if (!k.Result()) return false;
  Teksti = k.LineText();
  return true;
}

void TJakaumaForm::MaaritaKenttaClick(bool Tilastoiva) {
  THakuRuutu r(this);
  r.SetCaption(LocText(4794, QStringLiteral("Tiedon määritys jakaumaan")));
  r.SetKanta(FKanta);
  r.SetRuutuTyyppi(rtMuu);
  // The statistic field is opened for editing with its present search. A grouping field starts
  // empty, because a new one is added each time.
  if (Tilastoiva) r.SetHakuRivi(FJakauma.Tilastoiva.Haku);
  CenterForm(&r, this);
  r.ShowModal();
  if (Application && Application->Terminated()) return;
  const QString teksti = r.HakuRiviAsText();
  // Cancelling or leaving the search empty changes neither the definition nor the window.
  if (r.ClickedOk() && !teksti.trimmed().isEmpty()) {
    TJakaumaKentta* k = &FJakauma.Tilastoiva;
    if (Tilastoiva) {
      EditDepended->SetText(teksti);
    } else {
      auto uusi = std::make_unique<TJakaumaKentta>();
      // The plain pointer is taken before the list gets ownership. The object itself doesn't move,
      // so it can be filled in below.
      k = uusi.get();
      FJakauma.Ryhmittelevat.Add(std::move(uusi));
      // Added to the end of both lists, so a position in the list box is also the position of the
      // field in the definition. Removing, moving and renaming rely on that.
      LBIndepended->Items()->Add(teksti);
    }
    k->Nimi = teksti;
    k->FAlias.clear();
    k->Haku = r.HakuRivi();
    k->Tyyppi = r.GetKenttaTyyppi();
  }
  PaivitaValikot();
}

void TJakaumaForm::MuutaTilClick() {
  if (EditDepended->Text().isEmpty()) return;
  QString a = FJakauma.Tilastoiva.Alias();
  if (!KysyAlias(a)) return;
  FJakauma.Tilastoiva.SetAlias(a);
  EditDepended->SetText(FJakauma.Tilastoiva.Alias());
}

void TJakaumaForm::MuutaRyhClick() {
  const int i = LBIndepended->ItemIndex();
  TJakaumaKentta* k = FJakauma.RyhmittelevaOfIndex(i);
  // Covers the case in which no row is selected in the list box.
  if (!k) return;
  QString a = k->Alias();
  if (!KysyAlias(a)) return;
  k->SetAlias(a);
  LBIndepended->Items()->Put(i, k->Alias());
}

void TJakaumaForm::PoistaRyhClick() {
  const int i = LBIndepended->ItemIndex();
  if (i < 0 || i >= FJakauma.Ryhmittelevat.Count()) return;
  FJakauma.Ryhmittelevat.Poista(i);
  LBIndepended->Items()->Delete(i);
  // Clears the selection, so a second click doesn't remove the field that moved into the freed
  // place.
  LBIndepended->SetItemIndex(-1);
}

// The order of the fields shapes the table: for counts the first one gives the columns, for
// averages the first gives the rows and the second the columns, and the rest form blocks. A move
// past either end does nothing, and the selection follows the moved field.
void TJakaumaForm::SiirraRyh(bool Ylos) {
  const int i = LBIndepended->ItemIndex();
  const int j = Ylos ? i - 1 : i + 1;
  if (i < 0 || FJakauma.Ryhmittelevat.Count() < 2 || j < 0 || j >= FJakauma.Ryhmittelevat.Count()) return;
  FJakauma.Ryhmittelevat.Vaihda(i, j);
  LBIndepended->Items()->Exchange(i, j);
  LBIndepended->SetItemIndex(j);
}

// Returns one text for each card in the reply, in reply order, and adds the card numbers to
// Numerot if asked. Without a session or register the result is empty, which LaskeClick reports as
// no cards.
QStringList TJakaumaForm::HaeArvot(const QString& Haku, int32_t Tyyppi, const QByteArray& Kortit, QStringList* Numerot) {
  TVuDerovuTalk* talk = JakTalk();
  TPikaHakuOsumat osumat;
  if (talk && FKanta) {
    // Scope 0 searches the register with a fixed condition and doesn't use Kortit; the other
    // scopes ask for the cards listed there.
    if (FJakauma.HakuMuoto == 0)
      talk->VuzirHaku(FKanta->Nimi(), QStringLiteral("K1=%B0%"), QStringLiteral("#") + Haku, 0, 0, osumat);
    else
      osumat = talk->HaeMklNumRivi(FKanta->Nimi(), Haku, Kortit, false, QString(), 0);
  }
  QStringList arvot;
  arvot.reserve(static_cast<qsizetype>(osumat.size()));
  for (const TPikaHakuOsuma& o : osumat) {
    QString a = o.Nimi;
    // For type 3 the value is reduced to the year of its date, so cards are grouped by year, and
    // Aakkosta can sort the years as numbers. An empty value stays empty and forms its own group.
    if (Tyyppi == 3 && !a.isEmpty()) a = QString::number(YearOf(HetuToDate(a)));
    arvot << a;
    if (Numerot) *Numerot << QString::number(o.Numero);
  }
  return arvot;
}

// Checks the definition, fetches the lists, lets the user choose the print target and runs one of
// four builders according to the calculation and the number of grouping fields.
void TJakaumaForm::LaskeClick() {
  const TJakauma& j = FJakauma;
  if (j.Tilastoiva.Haku.trimmed().isEmpty()) return;
  const int n = j.Ryhmittelevat.Count();
  // Beyond twenty grouping fields nothing can be laid out; nothing is said.
  if (n > jakaumat::MaxRyhmittelevat) return;
  const bool keskiarvot = j.LaskuMuoto == 3;
  // An average needs something to be grouped by, while counts work with the statistic field alone.
  if (keskiarvot && n == 0) {
    ShowMessageBox(LocText(4787, QStringLiteral("Lisää ryhmittelevä kenttä")),
                   LocText(4786, QStringLiteral("Vaillinainen ryhmittely")), MB_OK);
    return;
  }
  Screen->PushCursor(crHourGlass);
  // The destructor frees the lists and restores the cursor at each return below, and also when an
  // exception passes through.
  struct TKursori {
    TJakaumaForm* F;
    ~TKursori() {
      F->VapautaTaulukot();
      Screen->PopCursor();
    }
  } kursori{this};
  QByteArray kortit;
  // For scope 0, or when there is no register window, the list stays empty.
  if (FRekRuutu && j.HakuMuoto == 1) kortit = FRekRuutu->KaikkiMklString();
  if (FRekRuutu && j.HakuMuoto == 2) kortit = FRekRuutu->ValitutString();
  // The fields by position (see the work lists).
  std::vector<const TJakaumaKentta*> kentat;
  if (keskiarvot) {
    // Sets the places that the builders expect. For averages with fields A, B, C the order is B
    // for columns, A for rows, C for blocks; with A alone it is just A.
    kentat.push_back(n == 1 ? j.RyhmittelevaOfIndex(0) : j.RyhmittelevaOfIndex(1));
    if (n >= 2) kentat.push_back(j.RyhmittelevaOfIndex(0));
    for (int g = 2; g < n; ++g) kentat.push_back(j.RyhmittelevaOfIndex(g));
  } else {
    // For counts with grouping fields A, B and statistic field S the order is A for columns, S for
    // rows, B for blocks. Without grouping it is just S.
    kentat.push_back(n == 0 ? &j.Tilastoiva : j.RyhmittelevaOfIndex(0));
    if (n >= 1) kentat.push_back(&j.Tilastoiva);
    for (int g = 1; g < n; ++g) kentat.push_back(j.RyhmittelevaOfIndex(g));
  }
  if (keskiarvot) {
    // The values to average are fetched on their own and kept by reply position. Text that isn't a
    // number becomes 0, which the builders leave out of the average.
    FKeskiarvot.clear();
    for (const QString& a : HaeArvot(j.Tilastoiva.Haku, j.Tilastoiva.Tyyppi, kortit, nullptr))
      FKeskiarvot.push_back(StrToFloatDefAny(a, 0));
  }
  std::vector<QStringList> work(1);
  // Place 0 gets the card numbers from this first fetch. The call finishes before push_back can
  // move the vector, so the pointer to work[0] is still good while it is used.
  work.push_back(HaeArvot(kentat[0]->Haku, kentat[0]->Tyyppi, kortit, &work[0]));
  if (work[1].isEmpty()) {
    ShowMessageBox(
        LocText(4776, QStringLiteral("Valitse kaikki arkistoimattomat tai hae rekisteriruutuun halutut kortit.")),
        LocText(4775, QStringLiteral("Ei tulostettavia kortteja.")), MB_OK);
    return;
  }
  // The remaining fields are asked with the same scope and cards as the first, so that the
  // positions of the lists match.
  for (size_t p = 1; p < kentat.size(); ++p) work.push_back(HaeArvot(kentat[p]->Haku, kentat[p]->Tyyppi, kortit, nullptr));
  AsetaTaulukot(std::move(work));
  TJakaumaTuloste tuloste;
  tuloste.CreateTaulu(this, j.Otsikko);
  // The user discarded the printout; the lists are still freed by the guard.
  if (!tuloste.Taulu()) return;
  tuloste.Taulu()->SetTulosteNimi(j.Nimi);
  if (keskiarvot)
    n == 1 ? TulostaKeskiarvot(tuloste) : TulostaKeskiarvotRyhmitelty(tuloste);
  else
    n == 0 ? TulostaJakauma(tuloste) : TulostaRyhmitelty(tuloste);
}

void TJakaumaForm::TyhjaaMnuClick() {
  // The window goes first, so that what its handlers write is wiped by Tyhjaa.
  TyhjennaNaytto();
  FJakauma.Tyhjaa();
  PaivitaValikot();
}

void TJakaumaForm::NaytaMaaritys() {
  const TJakauma& j = FJakauma;
  SetCaption(LocText(229, QStringLiteral("Jakaumat")) + QStringLiteral(" [") + j.Nimi + QLatin1Char(']'));
  OtsikkoMemo->Lines()->Clear();
  for (const QString& r : j.Otsikko.split(kJakRv)) OtsikkoMemo->Lines()->Add(r);
  // Copied before the controls are touched, because setting one may run its handler and change
  // FJakauma, to which j refers.
  const int haku = j.HakuMuoto, lasku = j.LaskuMuoto, jarj = j.Jarjestys;
  const bool nollat = j.NollatPois, nrot = j.RiviNumerointi, pysty = j.VertOtsikot;
  HakuValinta->SetItemIndex(haku);
  EditDepended->SetText(j.Tilastoiva.Alias());
  Laskettavat->SetItemIndex(lasku);
  Jarjestys->SetItemIndex(jarj);
  ChNollaRivi->SetChecked(nollat);
  RiviNrotChk->SetChecked(nrot);
  SarPystyynChk->SetChecked(pysty);
  LBIndepended->Clear();
  for (int i = 0; i < j.Ryhmittelevat.Count(); ++i) LBIndepended->Items()->Add(j.Ryhmittelevat.Items(i)->Alias());
}

void TJakaumaForm::AvaaMnuClick() {
  TPickOne p(Application);
  p.SetCaption(LocText(4784, QStringLiteral("Valitse avattava jakauma")));
  p.SetCaller(PCJakauma);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  CenterForm(&p, this);
  p.ShowModal();
  if (Application && Application->Terminated()) return;
  if (p.Result() > 0) {
    TyhjennaNaytto();
    // LueTeksti adds to what is there, so the definition is emptied first. Kanta and Numero are
    // set next because LueMaaritys uses them to find the card.
    FJakauma.Tyhjaa();
    FJakauma.Kanta = FKanta;
    FJakauma.Numero = p.Result();
    if (FJakauma.LueMaaritys()) NaytaMaaritys();
  }
  PaivitaValikot();
}

void TJakaumaForm::TallennaMnuClick() {
  // The title is copied when the memo loses focus, which needn't have happened when the menu is
  // used, so it is fetched here before saving.
  OtsikkoMemoExit(OtsikkoMemo);
  FJakauma.Tallenna();
}

void TJakaumaForm::HakuValintaClick(TObject*) { FJakauma.HakuMuoto = HakuValinta->ItemIndex(); }
void TJakaumaForm::LaskettavatClick(TObject*) { FJakauma.LaskuMuoto = Laskettavat->ItemIndex(); }
void TJakaumaForm::JarjestysClick(TObject*) { FJakauma.Jarjestys = Jarjestys->ItemIndex(); }

void TJakaumaForm::OtsikkoMemoExit(TObject*) {
  // Lines are joined with breaks between them and none at the end, which is how NaytaMaaritys
  // splits them again.
  QStringList rivit;
  for (int i = 0; i < OtsikkoMemo->Lines()->Count(); ++i) rivit << OtsikkoMemo->Lines()->Get(i);
  FJakauma.Otsikko = rivit.join(kJakRv);
}

void TJakaumaForm::TallennaAsMnuClick() {
  TPickOne p(Application);
  FJakauma.Nimi.clear();
  p.SetCaption(LocText(4783, QStringLiteral("Jakauman tallennus")));
  p.FTulEditCheck->SetChecked(false);
  p.FLuetTulCheck->SetChecked(false);
  p.SetCaller(PCJakauma);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  CenterForm(&p, this);
  p.ShowModal();
  if (Application && Application->Terminated()) return;
  if (!p.FileResult().isEmpty()) {
    const int32_t nro = p.Result();
    // The owner check comes before the question about replacing. A new name, or the card that is
    // already open, is saved without the question.
    if (nro != 0 && !TallennusSallittu(nro)) {
      ShowMessageBox(LocText(4782, QStringLiteral("Et voi tallentaa jakaumaa valitsemasi jakauman päälle.")),
                     LocText(243, QStringLiteral("Tallennus kielletty!")), MB_OK);
    } else if (nro <= 0 || nro == FJakauma.Numero ||
               ShowMessageBox(LocText(4768, QStringLiteral("Haluatko korvata valitsemasi jakauman uudella?")),
                              LocText(4783, QStringLiteral("Jakauman tallennus")), MB_YESNO) == IDYES) {
      FJakauma.Nimi = p.FileResult();
      // With 0 or less Tallenna treats the definition as new, makes a card and settles its owner.
      // With a chosen card it writes over that card.
      FJakauma.Numero = nro;
      OtsikkoMemoExit(OtsikkoMemo);
      FJakauma.Tallenna(TallennusKoulu(p));
      SetCaption(LocText(229, QStringLiteral("Jakaumat")) + QStringLiteral(" [") + FJakauma.Nimi + QLatin1Char(']'));
    }
  }
  PaivitaValikot();
}

void TJakaumaForm::PoistaMnuClick() {
  TPickOne p(Application);
  p.SetCaption(LocText(4781, QStringLiteral("Jakauman poisto")));
  p.FTulEditCheck->SetChecked(false);
  p.SetCaller(PCJakauma);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  CenterForm(&p, this);
  p.ShowModal();
  // A typed name that names no stored distribution, or a card that cannot
  // be read, has nothing to delete: no question offers a delete that
  // deletes nothing.
  if (p.FileResult().isEmpty() || p.Result() <= 0) return;
  // Reads the chosen card into a definition of its own, so the one being edited in the window
  // stays untouched.
  TJakauma poistettava;
  poistettava.Kanta = FKanta;
  poistettava.Numero = p.Result();
  if (!poistettava.LueMaaritys()) return;
  // The owner was just read from the card, so the test concerns the stored definition and not the
  // open one.
  if (poistettava.ReadOnly()) {
    ShowMessageBox(LocText(4780, QStringLiteral("Sinulla on vain lukuoikeus valittuun jakaumaan.")),
                   LocText(4779, QStringLiteral("Jakaumaa ei voi poistaa")), MB_OK);
    return;
  }
  if (ShowMessageBox(Format(LocText(4778, QStringLiteral("Haluatko poistaa jakauman %s?")), {p.FileResult()}),
                     LocText(4781, QStringLiteral("Jakauman poisto")), MB_YESNO) == IDYES)
    poistettava.Poista();
}

void TJakaumaForm::AsetuksetJakaumaMnuClick() {
  TTulostePropForm f(this);
  f.SetStyle(TJakaumaProp);
  // The window gets the report store, while the rights below are taken by the name of the register
  // that the store belongs to.
  f.InitForm(EtsiTulosteVarasto(FKanta));
  f.TulKaikkiKoulut->SetChecked(FJakauma.KaikkiKoulut);
  f.SetOmistajaRyhma(FJakauma.OikeusRyhmalla);
  f.SetOmistajaKoulu(FJakauma.Koulu);
  f.EnabloiOikeudet(FKanta ? FKanta->Nimi() : QString());
  CenterForm(&f, this);
  f.ShowModal();
  if (!f.OkClicked()) return;
  // Changes the definition in memory; they reach the store when it is saved.
  FJakauma.KaikkiKoulut = f.TulKaikkiKoulut->Checked();
  FJakauma.OikeusRyhmalla = f.OmistajaRyhma();
  FJakauma.Koulu = f.OmistajaKoulu();
}

bool AvaaJakaumaIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  // False tells that the request is for another window or can't be served; true means that it was
  // handled here.
  if (Pyynto.Luokka != QLatin1String("TJakaumaForm")) return false;
  TCustomRekRuutu* ruutu = Rekisteri.Form();
  if (!ruutu) return false;
  // Uses the window already kept by the register window if there is one, so the earlier definition
  // is still in it. A new one is owned by the register window and added to its popup forms.
  TJakaumaForm* ikkuna = ruutu->PidettyIkkuna<TJakaumaForm>();
  if (!ikkuna) {
    ikkuna = new TJakaumaForm(ruutu);
    ruutu->AddPopupForm(ikkuna);
  }
  // Must come before SetTilastoiva, which uses the register to find the name and type of the
  // field.
  ikkuna->SetRekRuutu(ruutu);
  ikkuna->SetTilastoiva(Pyynto.Tag, Pyynto.HakuRivi);
  CenterForm(ikkuna, ruutu);
  ikkuna->ShowModal();
  // Set however the window was closed, as it reports that the request was served and not what the
  // user did.
  Pyynto.Ok = true;
  return true;
}

// Of the events only a change of rights has an effect: the menu items are enabled anew if the
// window exists. The answer is true in every case, so this window doesn't hold an event back.
bool JakaumaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma) {
  TJakaumaForm* ikkuna = Rekisteri.Form() ? Rekisteri.Form()->PidettyIkkuna<TJakaumaForm>() : nullptr;
  // A definition is stored only when the user saves it: nothing to ask.
  if (ikkuna && Tapahtuma == TRekAliTapahtuma::OikeudetMuuttuivat) ikkuna->PaivitaValikot();
  return true;
}
