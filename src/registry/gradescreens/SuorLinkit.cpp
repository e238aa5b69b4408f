/*
 * Opens a register card linked to a student's course completion, for three kinds of card, and
 * brings the result back into the completion. AvaaSuorituksenLinkki builds the completion, lets
 * the user choose a linked card, a new one or, for two of the kinds, a card of another course, and
 * has ArvSyottoPalvelut show it. The fields read from the card come back as a map, from which the
 * SlOta functions fill in grade, date, scopes and texts. Last, the link list is brought up to date
 * and written if it changed. What differs between the kinds sits in the SlLaji tables and in small
 * switches on TSuorLinkki.
 */
#include "registry/gradescreens/SuorLinkit.h"

#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "platform/StringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace {

// What tells the three kinds apart.
struct TSlLinkkiLaji {
  // From EstoViesti on, each text is a pair: the number LocText looks up and the Finnish fallback,
  // joined by SlTeksti.
  const char* Rekisteri;
  int32_t NakymaTyyppi;
  // Display expression for one card, used both for the linked cards and for the search of other
  // cards, so the two lists look alike.
  const char* Lauseke;
  bool Lyhenna;
  int32_t EstoViesti;
  const char* EstoViestiOletus;
  int32_t EstoOtsikko;
  const char* EstoOtsikkoOletus;
  int32_t Uusi;
  const char* UusiOletus;
  int32_t Toinen;  // 0: no linking of another course's card
  const char* ToinenOletus;
  int32_t Valinta;
  const char* ValintaOletus;
  int32_t ValintaLista;
  const char* ValintaListaOletus;
  int32_t Muut;
  const char* MuutOletus;
  int32_t MuutLista;
  const char* MuutListaOletus;
  int32_t Sana;
  const char* SanaOletus;
};

// The tables are filled by position, so a field added to or moved in TSlLinkkiLaji must be added
// or moved in all three. The 0 and "" pairs of the first table belong to Toinen, Muut and
// MuutLista, which are read for the other two kinds only.
const TSlLinkkiLaji& SlLaji(TSuorLinkki L) {
  static const TSlLinkkiLaji naytto{"suornaytot",
                                  4,
                                  "K10&K5^K2&K6^K2&\"(\"&V1&\")\"",
                                  false,
                                  8542,
                                  "Uuden näytön lisääminen on estetty kurssityypille!",
                                  8543,
                                  "Näytön lisääminen estetty",
                                  272,
                                  "Luo uusi näyttö",
                                  0,
                                  "",
                                  271,
                                  "Valitse avattava näyttö",
                                  270,
                                  "Suorituksen näytöt",
                                  0,
                                  "",
                                  0,
                                  "",
                                  149,
                                  "Näyttö"};
  static const TSlLinkkiLaji top{"suortopit",
                               5,
                               "K4^K2+\" \"+K20+\"-\"+K21+\" (\"+V1+\")\"",
                               false,
                               8544,
                               "Uuden työssäoppimisen lisääminen on estetty kurssityypille!",
                               8545,
                               "Työssäoppimisen lisääminen estetty",
                               269,
                               "Luo uusi työssäoppiminen",
                               8323,
                               "Yhdistä toisen kurssin työssäoppimiseen",
                               268,
                               "Valitse avattava työssäoppiminen",
                               267,
                               "Suorituksen työssäoppimiset",
                               8324,
                               "Valitse työssäoppiminen mihin yhdistetään",
                               8325,
                               "Muiden kurssien työssäoppimiset",
                               38,
                               "Työssäoppiminen"};
  static const TSlLinkkiLaji hyvluku{"suorhyvluvut",
                                   6,
                                   "K3^K2&\"(\"&V1&\")\"",
                                   true,
                                   8546,
                                   "Uuden osaamisen tunnustamisen on estetty kurssityypille!",
                                   8547,
                                   "Osaamisen tunnustamisen lisääminen estetty",
                                   8414,
                                   "Luo uusi osaamisen tunnustaminen",
                                   8415,
                                   "Yhdistä toisen kurssin osaamisen tunnustamiseen",
                                   8416,
                                   "Valitse avattava osaamisen tunnustaminen",
                                   8417,
                                   "Suorituksen osaamisen tunnustamiset",
                                   8418,
                                   "Valitse osaamisen tunnustaminen mihin yhdistetään",
                                   8419,
                                   "Muiden kurssien osaamisen tunnustamiset",
                                   8408,
                                   "Osaamisen tunnustaminen"};
  switch (L) {
    case TSuorLinkki::Naytto: return naytto;
    case TSuorLinkki::Top: return top;
    default: return hyvluku;
  }
}

QString SlTeksti(int32_t Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

QByteArray SlLinkit(TSuoritus& S, TSuorLinkki L) {
  switch (L) {
    case TSuorLinkki::Naytto: return S.GetNaytot(false, false);
    case TSuorLinkki::Top: return S.GetTopit(false, false);
    default: return S.GetHyvLuvut(false, false);
  }
}

void SlAsetaLinkit(TSuoritus& S, TSuorLinkki L, const QByteArray& Data) {
  switch (L) {
    case TSuorLinkki::Naytto: S.SetNaytot(Data); break;
    case TSuorLinkki::Top: S.SetTopit(Data); break;
    default: S.SetHyvLuvut(Data); break;
  }
}

// The programme's own cache goes before the shared one. The result can be null, so each caller
// checks it.
TClientKurssiCacheBase* SlKurssit(TOpsi* Opsi) {
  if (Opsi && Opsi->KurssiCache()) return Opsi->KurssiCache();
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiCache() : nullptr;
}

bool SlKurssiSallii(TSuorLinkki L, int32_t Kurssi, TSuoritus* S, TOpsi* Opsi) {
  TClientKurssiCacheBase* k = SlKurssit(Opsi);
  // Without a cache nothing can be looked up and the answer is no, which blocks new cards but not
  // the opening of linked ones.
  if (!k) return false;
  switch (L) {
    case TSuorLinkki::Naytto: return k->KurssiSalliNaytto(Kurssi, S, Opsi);
    case TSuorLinkki::Top: return k->KurssiSalliTop(Kurssi, S, Opsi);
    default: return k->KurssiSalliHyvLuku(Kurssi, S, Opsi);
  }
}

// A number of a card field: typed digits, else a compact integer.
int32_t SlKenttaLuku(const QByteArray& Data) {
  // A missing field counts as 0. A missing state therefore fails the "must be 2" tests of
  // SlOtaNaytto and SlOtaTop but passes the "must not be 1" test of SlOtaHyvLuku.
  if (Data.isEmpty()) return 0;
  bool ok = false;
  const int32_t n = QString::fromLatin1(Data).trimmed().toInt(&ok);
  return ok ? n : VarRawToInt(Data);
}

// Row Rivi (from 1) of a multi-value field, empty when there is none.
QByteArray SlMultiRivi(const QByteArray& Data, int32_t Rivi) {
  TCustomMulti m;
  m.SetData(Data);
  // The parallel fields of a card may hold fewer rows than its course list, so a row past the end
  // reads as empty.
  return Rivi >= 1 && Rivi <= m.Count() ? m.GetRivi(Rivi) : QByteArray();
}

bool SlNolla4(const QByteArray& Bin) {
  // True for empty data as well; SlLaajuus checks the length of 4 first.
  return std::all_of(Bin.begin(), Bin.end(), [](char c) { return c == '\0'; });
}

// A scope from a card row, or the course's own when the row holds none.
void SlLaajuus(TSuoritus& S, const QByteArray& Rivi, TMurtoLuku Kurssin, void (TCustomSuoritus::*Bin)(const QByteArray&),
             void (TCustomSuoritus::*Murto)(TMurtoLuku)) {
  // Exactly four bytes that are not all zero count as a scope given on the card: they are stored
  // raw and the scope is marked as not calculated. Anything else, such as a missing row, takes the
  // course's value and leaves the mark as it was.
  if (Rivi.size() == 4 && !SlNolla4(Rivi)) {
    (S.*Bin)(Rivi);
    S.SetOvLaskettu(false);
  } else {
    (S.*Murto)(Kurssin);
  }
}

struct TSlKurssiData {
  TMurtoLuku Ov = MurtoZero();
  TMurtoLuku Op = MurtoZero();
  TMurtoLuku Osp = MurtoZero();
  double Tunnit = 0;
};

// Without a cache every value stays zero, which callers treat like a course without scopes.
TSlKurssiData SlKurssinData(int32_t Kurssi, TSuoritus& S, TOpsi* Opsi) {
  TSlKurssiData d;
  if (TClientKurssiCacheBase* k = SlKurssit(Opsi)) {
    d.Ov = k->KurssiOv(Kurssi, &S, Opsi, false);
    d.Op = k->KurssiOp(Kurssi, &S, Opsi, false);
    d.Osp = k->KurssiOsp(Kurssi, &S, Opsi, false);
    d.Tunnit = k->KurssiTuntimaara(Kurssi, &S, Opsi, false);
  }
  return d;
}

// 0 means the type is not known; the SlOta functions then leave the completion's own type alone.
int32_t SlKurssinTyyppi(int32_t Kurssi, TSuoritus& S, TOpsi* Opsi) {
  TClientKurssiCacheBase* k = SlKurssit(Opsi);
  return k ? k->KurssiTyyppi(Kurssi, &S, Opsi) : 0;
}

TDateTime SlPvmTaiNyt(const QByteArray& Pvm) {
  // An empty date, or one that does not decode to a positive value, becomes the present moment, so
  // a graded completion is not left without a date.
  const TDateTime d = Pvm.isEmpty() ? 0 : PvmRawToDate(Pvm, true);
  return d > 0 ? d : Now();
}

using TSlKentat = std::map<int32_t, QByteArray>;

// A field missing from the map and an empty field look the same to the callers.
QByteArray SlK(const TSlKentat& Kentat, int32_t Nro) {
  const auto i = Kentat.find(Nro);
  return i == Kentat.end() ? QByteArray() : i->second;
}

void SlOtaNaytto(TSuoritus& S, const TSlKentat& Kt, int32_t Kurssi, TOpsi* Opsi) {
  const int32_t arvosana = VarRawToInt(SlK(Kt, 40));
  // Both conditions are checked before the first setter: a card with grade 9 but state 1 leaves
  // the completion untouched.
  if (SlKenttaLuku(SlK(Kt, 4)) != 2 || arvosana <= 0) return;
  S.SetArvosana(arvosana);
  S.SetPvm(SlPvmTaiNyt(SlK(Kt, 10)));
  // Unlike the two multi-course kinds, this card gives no scopes of its own; they come from the
  // course. Grade and date are set first, as the completion itself is handed to the cache.
  const TSlKurssiData d = SlKurssinData(Kurssi, S, Opsi);
  S.SetOpareita(d.Ov);
  S.SetOpisteita(d.Op);
  S.SetTuntimaara(d.Tunnit);
  S.SetOsaamispisteita(d.Osp);
  if (!MurtoIsZero(d.Ov) || !MurtoIsZero(d.Op) || !MurtoIsZero(d.Osp)) S.SetOvLaskettu(false);
  // The card's type goes first, then the course's; with neither, the old one stays. The fields
  // below follow the same rule: an empty one does not wipe what the completion has.
  int32_t tyyppi = VarRawToInt(SlK(Kt, 7));
  if (tyyppi == 0) tyyppi = SlKurssinTyyppi(Kurssi, S, Opsi);
  if (tyyppi > 0) S.SetTyyppi(tyyppi);
  if (const int32_t ope = VarRawToInt(SlK(Kt, 180)); ope > 0) S.SetOpettaja(ope);
  if (const QString t = RawToStr(SlK(Kt, 41)); !t.isEmpty()) S.SetSanla(t);
  if (const QString t = RawToStr(SlK(Kt, 13)); !t.isEmpty()) S.SetKurssiNimi(t);
  if (const QString t = RawToStr(SlK(Kt, 14)); !t.isEmpty()) S.SetLisatieto(t);
}

// The row of field 3 that holds the course, 0 when none.
int32_t SlKurssinRivi(const TSlKentat& Kt, int32_t Kurssi) {
  TCustomMulti m;
  m.SetData(SlK(Kt, 3));
  // Rows are compared in their packed form, so the number is packed once instead of unpacking each
  // row. With rows 101 and 205, course 205 gives 2, and row 2 of the card's other multi-value
  // fields is then that course's. The first match wins.
  const QByteArray haettu = IntToVarRaw(Kurssi);
  for (int32_t r = 1; r <= m.Count(); ++r)
    if (m.GetRivi(r) == haettu) return r;
  return 0;
}

bool SlLasketaanOv(int32_t Arvosana, int32_t Tyyppi) {
  TCustomArvoSanat* a = ArvosanaCache();
  // Without the grade cache the answer is no, and SlOtaTop and SlOtaHyvLuku then take nothing from
  // the card.
  return a && a->LasketaanOv(Arvosana, Tyyppi);
}

// The scopes and hours of a multi-course card's row; field numbers of
// study weeks, credits, competence points and hours.
void SlOtaRivinLaajuudet(TSuoritus& S, const TSlKentat& Kt, int32_t r, int32_t Ov, int32_t Op, int32_t Osp, int32_t Tun,
                       int32_t Kurssi, TOpsi* Opsi) {
  // Each value falls back by itself: a row with credits but no study weeks keeps its credits and
  // takes the weeks from the course.
  const TSlKurssiData d = SlKurssinData(Kurssi, S, Opsi);
  SlLaajuus(S, SlMultiRivi(SlK(Kt, Ov), r), d.Ov, &TCustomSuoritus::SetBinOpareita, &TCustomSuoritus::SetOpareita);
  SlLaajuus(S, SlMultiRivi(SlK(Kt, Op), r), d.Op, &TCustomSuoritus::SetBinOpisteita, &TCustomSuoritus::SetOpisteita);
  SlLaajuus(S, SlMultiRivi(SlK(Kt, Osp), r), d.Osp, &TCustomSuoritus::SetBinOsaamispisteita,
          &TCustomSuoritus::SetOsaamispisteita);
  double tunnit = RawStrToFloatDef(SlMultiRivi(SlK(Kt, Tun), r), 0);
  // Missing, unreadable and zero hours are alike here: the course's hours replace them.
  if (tunnit == 0) tunnit = d.Tunnit;
  S.SetTuntimaara(tunnit);
}

void SlOtaTop(TSuoritus& S, const TSlKentat& Kt, int32_t Kurssi, TOpsi* Opsi) {
  const int32_t r = SlKurssinRivi(Kt, Kurssi);
  // The course must be on the card, grades must exist and this course's row must have state 2.
  // Other courses on the same card do not matter.
  if (r == 0 || SlK(Kt, 11).isEmpty() || SlKenttaLuku(SlMultiRivi(SlK(Kt, 12), r)) != 2) return;
  const int32_t arvosana = VarRawToInt(SlMultiRivi(SlK(Kt, 11), r));
  if (arvosana <= 0) return;
  // The type is settled before anything is set, because SlLasketaanOv needs it with the grade and
  // may still turn the card down.
  int32_t tyyppi = VarRawToInt(SlK(Kt, 33));
  if (tyyppi == 0) tyyppi = SlKurssinTyyppi(Kurssi, S, Opsi);
  if (!SlLasketaanOv(arvosana, tyyppi)) return;
  S.SetArvosana(arvosana);
  if (tyyppi > 0) S.SetTyyppi(tyyppi);
  S.SetPvm(SlPvmTaiNyt(SlK(Kt, 21)));
  // Field numbers in the order study weeks, credits, competence points, hours. SlOtaHyvLuku has
  // the last two elsewhere (39 and 38).
  SlOtaRivinLaajuudet(S, Kt, r, 36, 37, 8, 7, Kurssi, Opsi);
  if (const int32_t ope = VarRawToInt(SlK(Kt, 6)); ope > 0) S.SetOpettaja(ope);
  // The name is the course's own row, while date, type and teacher above are shared by the whole
  // card.
  if (const QString t = RawToStr(SlMultiRivi(SlK(Kt, 10), r)); !t.isEmpty()) S.SetKurssiNimi(t);
}

void SlOtaHyvLuku(TSuoritus& S, const TSlKentat& Kt, int32_t Kurssi, TOpsi* Opsi) {
  const int32_t r = SlKurssinRivi(Kt, Kurssi);
  // The state test is the reverse of SlOtaTop's: state 1 rejects the row, and any other value, a
  // missing one included, lets it through.
  if (r == 0 || SlK(Kt, 40).isEmpty() || SlKenttaLuku(SlMultiRivi(SlK(Kt, 14), r)) == 1) return;
  const int32_t arvosana = VarRawToInt(SlMultiRivi(SlK(Kt, 40), r));
  if (arvosana <= 0) return;
  int32_t tyyppi = VarRawToInt(SlK(Kt, 7));
  if (tyyppi == 0) tyyppi = SlKurssinTyyppi(Kurssi, S, Opsi);
  if (!SlLasketaanOv(arvosana, tyyppi)) return;
  S.SetArvosana(arvosana);
  if (tyyppi > 0) S.SetTyyppi(tyyppi);
  S.SetPvm(SlPvmTaiNyt(SlK(Kt, 8)));
  SlOtaRivinLaajuudet(S, Kt, r, 36, 37, 39, 38, Kurssi, Opsi);
  // Raw from the row: a row without an original scope clears an earlier one.
  S.SetBinAlkuperainenLaajuus(SlMultiRivi(SlK(Kt, 310), r));
  if (const QString sanla = RawToStr(SlK(Kt, 6)); !sanla.isEmpty()) {
    const QString vanha = S.GetSanla();
    // The card's text is added below the old one, not put in its place. Opening the same card
    // again adds nothing, since the text is already there: "A" with card text "B" becomes "A\r\nB"
    // and stays so.
    if (!vanha.contains(sanla)) S.SetSanla(vanha.isEmpty() ? sanla : vanha + QStringLiteral("\r\n") + sanla);
  }
  if (const QString t = RawToStr(SlK(Kt, 5)); !t.isEmpty()) S.SetLisatieto(t);
  if (const QString t = RawToStr(SlMultiRivi(SlK(Kt, 11), r)); !t.isEmpty()) S.SetKurssiNimi(t);
  // The teacher of the course's row goes before the teacher of the whole card; with neither, the
  // completion keeps its own.
  int32_t ope = VarRawToInt(SlMultiRivi(SlK(Kt, 311), r));
  if (ope == 0) ope = VarRawToInt(SlK(Kt, 12));
  if (ope > 0) S.SetOpettaja(ope);
  // Tests the raw field and not the number, so a stored 0 is copied too.
  if (!SlK(Kt, 24).isEmpty()) S.SetKoulu(VarRawToInt(SlK(Kt, 24)));
}

// These must cover each field number the matching SlOta function reads. A number missing from the
// map reads as empty through SlK, so a forgotten one shows no error; its value is just not taken.
TIntegerArray SlLuettavat(TSuorLinkki L) {
  switch (L) {
    case TSuorLinkki::Naytto: return {4, 7, 10, 13, 14, 40, 41, 180};
    case TSuorLinkki::Top: return {3, 6, 7, 8, 10, 11, 12, 21, 33, 36, 37};
    default: return {3, 5, 6, 7, 8, 11, 12, 14, 24, 36, 37, 38, 39, 40, 310, 311};
  }
}

// A dialog's list: owned here, freed on every path.
struct TSlValintaLista {
  // Not to be copied: two copies would delete the same list.
  TStrings* Lista = new TStringList();
  ~TSlValintaLista() { delete Lista; }
};

}  // namespace

// Cuts the middle and keeps the end from the last "(", where the display expressions put the card
// number. A 90-character row ending in "(1234)" keeps 70 - 4 - 6 = 60 characters, then "... " and
// the tail, 70 in all.
QString LyhennaValintaRivi(const QString& Teksti) {
  constexpr int Max = 70;
  if (Teksti.size() <= Max) return Teksti;
  const qsizetype sulku = Teksti.lastIndexOf(QLatin1Char('('));
  const QString hanta = sulku >= 0 ? Teksti.mid(sulku) : Teksti;
  // The floor of 0 matters: QString::left returns the whole string for a negative length.
  const qsizetype alku = std::max<qsizetype>(0, Max - 4 - hanta.size());
  return Teksti.left(alku) + QStringLiteral("... ") + hanta;
}

// Returns the card number when the card can be read, -1 for a new card, 0 to remove the link and
// -2 to do nothing. A null Kortti is treated like a card that no longer exists, so the user is
// asked then as well.
int32_t TarkistaLiitettyKortti(std::unique_ptr<TRekKortti> Kortti, int32_t KorttiNro, TCustomForm* Owner,
                               bool SalliUusi) {
  if (KorttiNro < 1) return -2;
  if (Kortti && Kortti->Read(KorttiNro) && Kortti->Exists()) return KorttiNro;
  Kortti.reset();
  TStrings* lista = new TStringList();
  lista->Add(LocText(5165, QStringLiteral("Luo uusi rekisterikortti")));
  lista->Add(LocText(5164, QStringLiteral("Poista tiedot suorituksesta")));
  std::vector<int> estetyt;
  // The choice is disabled and not left out, so the positions stay fixed for the arithmetic below.
  if (!SalliUusi) estetyt.push_back(0);
  const int valinta = KysyVaihtoehto(LocText(5167, QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu.")),
                                     LocText(5166, QStringLiteral("Valitse toimenpide")), lista, Owner, true, estetyt);
  // The first choice (0) becomes -1, a new card; the second (1) becomes 0, remove the link.
  // Cancelling gives -2.
  return valinta < 0 ? -2 : valinta - 1;
}

// Returns a completion on cancel too, so a caller can't tell from the pointer whether anything was
// done. UudetKortit is only added to; what it held before stays.
std::unique_ptr<TSuoritus> AvaaSuorituksenLinkki(TSuorLinkki L, int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi,
                                                 TCustomForm* Owner, TIntegerArray& UudetKortit, bool SalliPoisto) {
  const TSlLinkkiLaji& laji = SlLaji(L);
  const QString rekisteri = QString::fromLatin1(laji.Rekisteri);
  const QString lauseke = QString::fromUtf8(laji.Lauseke);
  std::unique_ptr<TSuoritus> s;
  // With a programme the completion starts from what is stored for the course, its links included;
  // without one it starts blank.
  if (Opsi) {
    s = Opsi->LuoSuoritus();
    s->SetArvPala(Opsi->GetSuorArvPala(KurssiNro));
  } else {
    TOhjelmanCachet* c = OhjelmanCachet();
    s = std::make_unique<TSuoritus>(c ? c->Lahteet() : TSuoritusLahteet{});
  }
  const QByteArray alkuLinkit = SlLinkit(*s, L);
  TLinkMulti linkit;
  linkit.SetData(alkuLinkit);
  TVuDerovuTalk* talk = SelkarTalk();

  TSlValintaLista valinnat;
  QString poissulku;
  for (int32_t r = 1; r <= linkit.Count(); ++r) {
    const int32_t nro = linkit.GetRivi(r);
    QString t = talk ? talk->GetWithParseri(rekisteri, lauseke, nro, nullptr, 0) : QString();
    // One row per link, even if its text is empty: the position in this list is later turned back
    // into a row of linkit.
    valinnat.Lista->Add(laji.Lyhenna ? LyhennaValintaRivi(t) : t);
    if (L != TSuorLinkki::Naytto) poissulku += QStringLiteral(" JA V1<>") + QString::number(nro);
  }

  const bool sallii = SlKurssiSallii(L, KurssiNro, s.get(), Opsi);
  std::vector<int> estetyt;
  // With no links there is nothing left to open, so the user gets the message and the dialog ends.
  // With links they can still be opened; just the choices that would add a card are disabled.
  if (!sallii) {
    if (linkit.Count() == 0) {
      ShowOptionMessage(SlTeksti(laji.EstoViesti, laji.EstoViestiOletus), SlTeksti(laji.EstoOtsikko, laji.EstoOtsikkoOletus),
                        nullptr, 0, false, IDI_ERROR, Owner);
      return s;
    }
    estetyt = L == TSuorLinkki::Naytto ? std::vector<int>{0} : std::vector<int>{0, 1};
  }

  // The student's cards that are not linked here yet. Student 55 with links 7 and 9 searches
  // "K2^V1=55 JA V1<>7 JA V1<>9".
  TPikaHakuOsumat muut;
  if (L != TSuorLinkki::Naytto && talk)
    talk->HaeHaku(rekisteri, QStringLiteral("K2^V1=") + QString::number(OppNro) + poissulku, lauseke, muut);

  // What to open: -1 a new card; LinkkiRivi the row it came from (0 none).
  int32_t avattava = -1;
  int32_t linkkiRivi = 0;
  // With nothing to choose from, the question is skipped and a new card opens straight away.
  const bool valitaan = L == TSuorLinkki::Naytto ? linkit.Count() > 0 : linkit.Count() > 0 || !muut.empty();
  if (valitaan) {
    // Goes in front after the links were listed, so the order is new card, other course's card
    // (not for Naytto), then the links. The numbers in estetyt rely on it.
    valinnat.Lista->Insert(0, SlTeksti(laji.Uusi, laji.UusiOletus));
    if (L != TSuorLinkki::Naytto) valinnat.Lista->Insert(1, SlTeksti(laji.Toinen, laji.ToinenOletus));
    const int valinta = KysyVaihtoehto(SlTeksti(laji.Valinta, laji.ValintaOletus),
                                       SlTeksti(laji.ValintaLista, laji.ValintaListaOletus), valinnat.Lista, Owner, false,
                                       estetyt);
    if (valinta < 0) return s;
    const int ensimmainen = L == TSuorLinkki::Naytto ? 1 : 2;
    if (valinta >= ensimmainen) {
      // Turns the choice into a link row from 1. For a kind with two leading choices, choice 3 is
      // row 3 - 2 + 1 = 2.
      linkkiRivi = valinta - ensimmainen + 1;
      TClientKannat* kannat = ClientKannat();
      TKanta* kanta = kannat ? kannat->FindRekByName(rekisteri) : nullptr;
      const int32_t tulos = TarkistaLiitettyKortti(kanta ? kanta->RekKorttiCreate() : nullptr,
                                                   linkit.GetRivi(linkkiRivi), Owner, sallii);
      if (tulos == -2) return s;
      // The user chose to drop the dead link: it is written at once and no card opens.
      if (tulos == 0) {
        linkit.RemoveRivi(linkkiRivi);
        SlAsetaLinkit(*s, L, linkit.Data());
        return s;
      }
      // A -1 can be passed on as it is, since it means a new card in both places.
      avattava = tulos;
      if (tulos == -1) linkkiRivi = 0;
    } else if (valinta == 1 && L != TSuorLinkki::Naytto) {
      TSlValintaLista toiset;
      for (const TPikaHakuOsuma& o : muut) toiset.Lista->Add(laji.Lyhenna ? LyhennaValintaRivi(o.Nimi) : o.Nimi);
      const int t = KysyVaihtoehto(SlTeksti(laji.Muut, laji.MuutOletus), SlTeksti(laji.MuutLista, laji.MuutListaOletus),
                                   toiset.Lista, Owner, false);
      if (t < 0 || t >= static_cast<int>(muut.size())) return s;
      // The hits are in the same order as the rows shown. linkkiRivi stays 0 because this card is
      // not in linkit yet; it is added after the dialog.
      avattava = muut[static_cast<size_t>(t)].Numero;
    }
  }

  TClientKurssiCacheBase* kurssit = SlKurssit(Opsi);
  TLinkkiKorttiNakyma n;
  n.RekNimi = rekisteri;
  n.Caption = SlTeksti(laji.Sana, laji.SanaOletus) + QStringLiteral(" (") +
              (kurssit ? kurssit->KurssiNimi(KurssiNro, s.get(), Opsi, false) : QString()) + QStringLiteral(")");
  n.KorttiNro = avattava;
  n.Tyyppi = laji.NakymaTyyppi;
  // A card that is still to be made can't be deleted, whatever the caller allows.
  n.SalliPoisto = SalliPoisto && avattava > 0;
  n.Opsi = Opsi;
  n.Oppilas = OppNro;
  n.Kurssi = KurssiNro;
  n.SuorTyyppi = L == TSuorLinkki::Naytto ? s->GetTyyppi() : 0;
  n.Owner = Owner;
  n.Luettavat = SlLuettavat(L);
  ArvSyottoPalvelut().NaytaLinkkiKortti(n);

  // A card that opened counts if it ended with mrOk or mrIgnore; any other result leaves the
  // fields and links alone.
  if (n.Avattu) {
    if (n.ModalResult == mrOk || n.ModalResult == mrIgnore) {
      if (n.Index > 0) {
        switch (L) {
          case TSuorLinkki::Naytto: SlOtaNaytto(*s, n.Kentat, KurssiNro, Opsi); break;
          case TSuorLinkki::Top: SlOtaTop(*s, n.Kentat, KurssiNro, Opsi); break;
          default: SlOtaHyvLuku(*s, n.Kentat, KurssiNro, Opsi); break;
        }
        // For this kind a number other than the one opened must be a new card, as cards of other
        // courses can't be chosen.
        if (L == TSuorLinkki::Naytto) {
          if (n.Index != avattava) {
            linkit.Add(n.Index);
            UudetKortit.push_back(n.Index);
          }
        } else if (!linkit.Find(n.Index)) {
          // A card of another course is linked but is not new. Opening card 40 and getting 40 back
          // just links it; opening -1 and getting 41 links it and also reports it in UudetKortit.
          linkit.Add(n.Index);
          if (n.Index != avattava) UudetKortit.push_back(n.Index);
        }
      } else if (n.Index == 0 && linkkiRivi > 0) {
        // The dialog ended with no card number, so the link it was opened from goes.
        linkit.RemoveRivi(linkkiRivi);
      }
    }
  } else if (n.ModalResult != mrNone && linkkiRivi > 0) {
    // The card could not be opened, yet the dialog gave a result: its link is removed. With mrNone
    // the link stays.
    linkit.RemoveRivi(linkkiRivi);
  }
  // Compared with what the completion holds now, so an unchanged list is not written again.
  if (linkit.Data() != SlLinkit(*s, L)) SlAsetaLinkit(*s, L, linkit.Data());
  return s;
}

// The three functions from here on differ in the kind alone. This one offers no cards of other
// courses, so its link list grows through new cards only.
std::unique_ptr<TSuoritus> AvaaSuorituksenNaytto(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi, TCustomForm* Owner,
                                                 TIntegerArray& UudetKortit, bool SalliPoisto) {
  return AvaaSuorituksenLinkki(TSuorLinkki::Naytto, OppNro, KurssiNro, Opsi, Owner, UudetKortit, SalliPoisto);
}

std::unique_ptr<TSuoritus> AvaaSuorituksenTop(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi, TCustomForm* Owner,
                                              TIntegerArray& UudetKortit, bool SalliPoisto) {
  return AvaaSuorituksenLinkki(TSuorLinkki::Top, OppNro, KurssiNro, Opsi, Owner, UudetKortit, SalliPoisto);
}

// The kind with shortened list rows, and the one that adds the card's assessment text to the
// completion's own instead of replacing it.
std::unique_ptr<TSuoritus> AvaaSuorituksenHyvLuku(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi,
                                                  TCustomForm* Owner, TIntegerArray& UudetKortit, bool SalliPoisto) {
  return AvaaSuorituksenLinkki(TSuorLinkki::HyvLuku, OppNro, KurssiNro, Opsi, Owner, UudetKortit, SalliPoisto);
}
