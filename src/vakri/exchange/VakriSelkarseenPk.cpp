// The registry snapshot of the exporter and the lookups over it.
#include "vakri/exchange/VakriSelkarseenPk.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "print/errorlog.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "vakri/model/VakriBase.h"

// ---------------------------------------------------------------------------
// Records.

void TCustomSelkarTieto::SetTunniste(const QString& Value) {
  // The stored key never holds a space: "Matti M" becomes "Matti_M". Lookups that start from raw
  // text, such as HuoneTieto, YksikkoKortti and TunnistaKurssi, make the same replacement before
  // they compare, so both sides must change together.
  FTunniste = Value;
  FTunniste.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The first short name also seeds the key, but only while the key is empty. A later call changes
// the short name alone, which lets LisaaOsumat set a generated key first and then extend the short
// name without touching the key.
void TCustomSelkarTieto::SetLyhenne(const QString& Value) {
  FLyhenne = Value;
  if (FTunniste.isEmpty()) SetTunniste(Value);
}

// The fallback matters when SetTunniste was given an empty text after SetLyhenne, for example a
// course without a code in tmKoodi mode. The short name comes back as it is, with its spaces.
QString TCustomSelkarTieto::GetTunniste() const { return FTunniste.isEmpty() ? FLyhenne : FTunniste; }

// The order decides which key the person lists are sorted and searched by: TunnisteVakrissa wins,
// then Henkilotunnus, then the generated key. Changing any of the three on a record already in a
// sorted list would break the binary searches over it.
QString TSelkarOpe::GetTunniste() const {
  if (!TunnisteVakrissa.isEmpty()) return TunnisteVakrissa;
  if (!Henkilotunnus.isEmpty()) return Henkilotunnus;
  return TCustomSelkarTieto::GetTunniste();
}

TSelkarOpp::TSelkarOpp(int32_t Kortti) : TSelkarOpe(Kortti) {}
// Destroying the unique_ptr to TRekKortti needs the complete type, which this source file has.
TSelkarOpp::~TSelkarOpp() = default;

// The card is read from OppSuor on the first call and kept, so asking about many courses costs one
// read per student. If the register is not found or the read reports failure, the card is cleared
// but still kept, and later calls do not try again.
QByteArray TSelkarOpp::GetValPala(int32_t Kurssi) {
  if (!FSuorKortti) {
    FSuorKortti = std::make_unique<TRekKortti>();
    TClientKannat* kannat = ClientKannat();
    FSuorKortti->SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("OppSuor")) : nullptr);
    if (!FSuorKortti->Kanta() || !FSuorKortti->Read(Kortti)) FSuorKortti->Clear();
  }
  return FSuorKortti->Get(Kurssi);
}

QString TSelkarHuone::GetTunniste() const {
  return TunnisteVakrissa.isEmpty() ? TCustomSelkarTieto::GetTunniste() : TunnisteVakrissa;
}

// ---------------------------------------------------------------------------
// Progress.

TPkEdistyminen::TPkEdistyminen() {
  VuzirShowForm();
  VuzirSetProsentti(0);
}

TPkEdistyminen::~TPkEdistyminen() { Piilota(); }

// A Count of zero or less leaves the bar where it is and avoids the division. Index 1 of 4 gives
// 25.
void TPkEdistyminen::Aseta(int Index, int Count) {
  if (Count > 0) VuzirSetProsentti(static_cast<int32_t>(Round(Index * 100.0 / Count)));
}

// The flag makes hiding happen once, so a caller may hide the form early and the destructor then
// does nothing more.
void TPkEdistyminen::Piilota() {
  if (!FNakyvissa) return;
  FNakyvissa = false;
  VuzirHideForm();
}

// ---------------------------------------------------------------------------
// The maker.

namespace {

// The same mark is written inside the search expressions below and in HaeSelkarTiedot. It must be
// changed in all of them at once, or PkKentat gets one unsplit text.
const QString kPkErotin = QStringLiteral("@^@");
// Yields five parts, and their order is a contract with the henkilo lambda in LisaaOsumat, which
// reads them by position 0 to 4. HenkiloKortilta fills the same record fields straight from the
// card.
const QString kPkHenkiloLauseke =
    QStringLiteral("K15^V1&\"@^@\"&V12&\"@^@\"&K2&\"@^@\"&K3&\"@^@\"&K40000");

// Empty parts are kept by the split, so a blank field does not shift the ones after it.
QStringList PkKentat(const QString& Teksti) {
  QStringList osat = Teksti.split(kPkErotin);
  for (QString& o : osat) o = o.trimmed();
  return osat;
}

// A part beyond the end reads as empty, so a short hit row needs no check by the caller.
QString PkOsa(const QStringList& Osat, int I) { return I < Osat.size() ? Osat.at(I) : QString(); }

// Text that is not a whole number, or that does not fit in 32 bits, gives 0. Callers treat 0 as no
// number.
int32_t PkLuku(const QString& S) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return ok ? n : 0;
}

TPikaHakuOsumat PkHaku(const QString& Kanta, const QString& Rivi, const QString& Lauseke, bool KenttaHaku) {
  TPikaHakuOsumat osumat;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return osumat;
  // A failed search leaves the list empty: unknown objects show up later.
  try {
    if (KenttaHaku)
      talk->HaeKenttaHaku(Kanta, Rivi, Lauseke, osumat);
    else
      talk->HaeHaku(Kanta, Rivi, Lauseke, osumat);
  } catch (const EAbort&) {
    // An abort has to reach the caller, so this handler must stay ahead of the general one that
    // swallows errors.
    throw;
  } catch (const Exception&) {
    // Drops hits that may have arrived before the failure, so a registry is either loaded as
    // returned or empty.
    osumat.clear();
  }
  return osumat;
}

// The downcast holds only for records that really are TCustomSelkarTieto. The pkArvKirjat records
// are plain TSelkarKorttiTieto, so they must not be sorted or inserted by key.
QString PkTunnisteOf(const TSelkarKorttiTieto* T) { return static_cast<const TCustomSelkarTieto*>(T)->GetTunniste(); }

}  // namespace

TVakriPkMaker::TVakriPkMaker() = default;
TVakriPkMaker::~TVakriPkMaker() = default;

// Inserts one record into a list that is already sorted by the same criterion, card number or key,
// so that the binary searches stay valid without sorting again. The record's key fields must be
// final before the call.
template <class T>
void TVakriPkMaker::LisaaLajiteltu(std::vector<T*>& Lista, T* Tieto, bool Tunnisteella) {
  // Equal keys keep their insertion order.
  typename std::vector<T*>::iterator paikka;
  if (Tunnisteella) {
    const QString avain = PkTunnisteOf(Tieto);
    paikka = std::upper_bound(Lista.begin(), Lista.end(), avain, [](const QString& a, const T* b) {
      return QString::compare(a, PkTunnisteOf(b), Qt::CaseSensitive) < 0;
    });
  } else {
    paikka = std::upper_bound(Lista.begin(), Lista.end(), Tieto->Kortti,
                              [](int32_t a, const T* b) { return a < b->Kortti; });
  }
  Lista.insert(paikka, Tieto);
}

template <class T>
void TVakriPkMaker::Lajittele(std::vector<T*>& Lista, bool Tunnisteella) {
  if (Tunnisteella) {
    // The keys once, not per comparison.
    std::vector<std::pair<QString, T*>> avaimet;
    avaimet.reserve(Lista.size());
    for (T* t : Lista) avaimet.emplace_back(PkTunnisteOf(t), t);
    std::stable_sort(avaimet.begin(), avaimet.end(), [](const auto& a, const auto& b) {
      return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    // Only the pointers are written back; the list keeps its size and the records do not move.
    for (size_t i = 0; i < avaimet.size(); ++i) Lista[i] = avaimet[i].second;
  } else {
    std::stable_sort(Lista.begin(), Lista.end(), [](const T* a, const T* b) { return a->Kortti < b->Kortti; });
  }
}

// Finds a record by card number, by key, or both. Int must be sorted by card number and Str by
// key, with the same case-sensitive comparison as Lajittele. Kortti is both input and output: it
// becomes the card of the record found, or 0 when there is none, so a caller that needs the
// original number must fetch it again.
template <class T>
TCustomSelkarTieto* TVakriPkMaker::EtsiTieto(std::vector<T*>& Int, std::vector<T*>* Str, int32_t& Kortti,
                                             const QString& Tunniste, uint32_t Idx, bool VainKortti) {
  T* kortilla = nullptr;
  if (Kortti > 0) {
    auto it = std::lower_bound(Int.begin(), Int.end(), Kortti, [](const T* a, int32_t b) { return a->Kortti < b; });
    if (it != Int.end() && (*it)->Kortti == Kortti) kortilla = *it;
  }
  T* tulos = nullptr;
  // With VainKortti the key is ignored. Otherwise a card hit counts only if its key also matches,
  // and failing that the key decides. Say Kortti is 12 and Tunniste is "CD": if card 12 has the
  // key "AB" and card 31 has "CD", the result is card 31 and Kortti becomes 31.
  if (VainKortti) {
    tulos = kortilla;
  } else if (kortilla && kortilla->GetTunniste() == Tunniste) {
    tulos = kortilla;
  } else if (Str) {
    auto it = std::lower_bound(Str->begin(), Str->end(), Tunniste, [](const T* a, const QString& b) {
      return QString::compare(a->GetTunniste(), b, Qt::CaseSensitive) < 0;
    });
    if (it != Str->end() && (*it)->GetTunniste() == Tunniste) tulos = *it;
  }
  if (tulos) {
    // The hit is marked with the caller's index, so a lookup also writes to the shared record, and
    // a later lookup of the same record replaces the mark.
    tulos->VakriIdx = Idx;
    Kortti = tulos->Kortti;
  } else {
    Kortti = 0;
  }
  return tulos;
}

// Makes this instantiation available to other source files, since the template body is visible
// only here.
template TCustomSelkarTieto* TVakriPkMaker::EtsiTieto<TSelkarOpp>(std::vector<TSelkarOpp*>&, std::vector<TSelkarOpp*>*,
                                                                   int32_t&, const QString&, uint32_t, bool);

// Turns search hits into records of one registry. FOmat owns each record, while the Int and Str
// lists hold plain pointers to it, so a record must stay in FOmat as long as the lists are in use.
// Hits are appended unsorted and the lists are sorted once at the end; searching them before that
// would give wrong answers.
void TVakriPkMaker::LisaaOsumat(TPkRekisteri Rekisteri, const TPikaHakuOsumat& Osumat) {
  auto henkilo = [](TSelkarOpe* t, const QStringList& o) {
    const TIntegerArray koulut = StrToIntArray(PkOsa(o, 0));
    // Only the first of several schools is kept; with none the field keeps its initial value.
    if (!koulut.empty()) t->SelkarKoulu = koulut.front();
    t->Henkilotunnus = PkOsa(o, 1);
    t->SetLyhenne(PkOsa(o, 2));
    const QString etunimet = PkOsa(o, 3);
    t->TunnisteVakrissa = PkOsa(o, 4);
    // The generator needs the short name while it is still the surname part alone. The next
    // statement joins the first names to it, so the two must not be swapped.
    t->SetTunniste(TVakriTunnisteGenerator::GenerateTunnisteHlo(t->Kortti, t->Lyhenne(), etunimet));
    t->SetLyhenne(t->Lyhenne() + QLatin1Char(' ') + etunimet);
  };
  for (const TPikaHakuOsuma& h : Osumat) {
    switch (Rekisteri) {
      case pkOpiskelijat: {
        auto t = std::make_unique<TSelkarOpp>(h.Numero);
        henkilo(t.get(), PkKentat(h.Nimi));
        // The pointers are taken before the move below, which leaves t empty.
        FOpiskelijatInt.push_back(t.get());
        FOpiskelijatStr.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
      case pkKurssit: {
        auto t = std::make_unique<TSelkarKurssi>(h.Numero);
        const QStringList o = PkKentat(h.Nimi);
        t->SetLyhenne(PkOsa(o, 0));
        t->Koodi = PkOsa(o, 1);
        // The key has to be built the same way as avain in TunnistaKurssi. Code "MA" and short
        // name "MA01" give "MA/MA01" in tmLyhenneKoodi mode. As keys are fixed at load time,
        // FTunnistaMode must be set before the courses are fetched and stay the same afterwards.
        switch (FTunnistaMode) {
          case tmLyhenneKoodi: t->SetTunniste(t->Koodi + QLatin1Char('/') + t->Lyhenne()); break;
          case tmLyhenne: t->SetTunniste(t->Lyhenne()); break;
          case tmKoodi: t->SetTunniste(t->Koodi); break;
        }
        t->LuokkaAste = PkOsa(o, 2);
        t->KurssiNro = PkLuku(PkOsa(o, 3));
        // Without a usable number in the hit, the digits at the end of the short name serve
        // instead.
        if (t->KurssiNro == 0) t->KurssiNro = LyhenteenKurssiNro(t->Lyhenne());
        FKurssitInt.push_back(t.get());
        FKurssitStr.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
      case pkOpettajat: {
        auto t = std::make_unique<TSelkarOpe>(h.Numero);
        henkilo(t.get(), PkKentat(h.Nimi));
        FOpettajatInt.push_back(t.get());
        FOpettajatStr.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
      case pkHuoneet: {
        auto t = std::make_unique<TSelkarHuone>(h.Numero);
        const QStringList o = PkKentat(h.Nimi);
        t->Nimi = PkOsa(o, 0);
        t->HuoneLyhenne = PkOsa(o, 1);
        t->TunnisteVakrissa = PkOsa(o, 2);
        t->SetTunniste(TVakriTunnisteGenerator::GenerateTunnisteHne(t->Kortti, t->HuoneLyhenne));
        FHuoneetInt.push_back(t.get());
        FHuoneetStr.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
      case pkYksikot: {
        auto t = std::make_unique<TCustomSelkarTieto>(h.Numero);
        t->SetTunniste(h.Nimi.trimmed());
        // Units are looked up by key only, so there is no list by card number.
        FYksikotStr.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
      case pkArvKirjat: {
        auto t = std::make_unique<TSelkarKorttiTieto>(h.Numero);
        // Here only the card number matters, so the hit's text is not stored and there is no list
        // by key.
        FArvKirjatInt.push_back(t.get());
        FOmat.push_back(std::move(t));
        break;
      }
    }
  }
  switch (Rekisteri) {
    case pkOpiskelijat:
      Lajittele(FOpiskelijatInt, false);
      Lajittele(FOpiskelijatStr, true);
      break;
    case pkKurssit:
      Lajittele(FKurssitInt, false);
      Lajittele(FKurssitStr, true);
      break;
    case pkOpettajat:
      Lajittele(FOpettajatInt, false);
      Lajittele(FOpettajatStr, true);
      break;
    case pkHuoneet:
      Lajittele(FHuoneetInt, false);
      Lajittele(FHuoneetStr, true);
      break;
    case pkYksikot: Lajittele(FYksikotStr, true); break;
    case pkArvKirjat:
      // Sorted directly, because Lajittele would also instantiate the key branch, which does not
      // suit this record type.
      std::stable_sort(FArvKirjatInt.begin(), FArvKirjatInt.end(),
                       [](const TSelkarKorttiTieto* x, const TSelkarKorttiTieto* y) { return x->Kortti < y->Kortti; });
      break;
  }
}

// Loads the snapshot that the lookups search. A registry whose search fails stays empty without
// stopping the others. With VainOpiskelijat the other five are not fetched, so course, room and
// unit lookups find nothing new. The period number and dates are set in both cases.
void TVakriPkMaker::HaeSelkarTiedot(bool VainOpiskelijat) {
  LisaaOsumat(pkOpiskelijat, PkHaku(QStringLiteral("opphenk"), QStringLiteral("K1=%B0%"), kPkHenkiloLauseke, true));
  if (!VainOpiskelijat) {
    LisaaOsumat(pkKurssit, PkHaku(QStringLiteral("kurssit"), QStringLiteral("K1=%B0%"),
                                  QStringLiteral("K3&\"@^@\"&K4&\"@^@\"&K45^K2&\"@^@\"&K46"), false));
    LisaaOsumat(pkOpettajat,
                PkHaku(QStringLiteral("opthenk"), QStringLiteral("#KNT#K1=%B0%"), kPkHenkiloLauseke, false));
    LisaaOsumat(pkHuoneet, PkHaku(QStringLiteral("hnehenk"), QStringLiteral("K1=%B0%"),
                                  QStringLiteral("K2&\"@^@\"&K3&\"@^@\"&K40000"), false));
    LisaaOsumat(pkYksikot,
                PkHaku(QStringLiteral("yksikot"), QStringLiteral("#KNT#K1=%B0%"), QStringLiteral("K2"), false));
    LisaaOsumat(pkArvKirjat,
                PkHaku(QStringLiteral("pkhenk"), QStringLiteral("#KNT#K1=%B0%"), QStringLiteral("K2"), false));
  }
  FJaksoNro = JaksonNumero(ValittuJakso());
  if (TJakso* j = ValittuJakso()) {
    FAlkuPvm = DateToPvmRaw(j->JaksoAlkaa());
    FLoppuPvm = DateToPvmRaw(j->JaksoLoppuu());
  } else {
    FAlkuPvm.clear();
    FLoppuPvm.clear();
  }
}

// Second chance for a person missing from the snapshot: reads the card itself and adds it to the
// lists. Returns null if the register or connection is missing, the read fails, or the card
// belongs to someone else.
TSelkarOpe* TVakriPkMaker::HenkiloKortilta(int32_t Kortti, bool Opettaja, const QString& Tunnistus) {
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(Opettaja ? QStringLiteral("OptHenk") : QStringLiteral("OppHenk"))
                         : nullptr;
  if (!kanta || !SelkarTalk()) return nullptr;
  TRekKortti k;
  k.SetKanta(kanta);
  try {
    if (!k.Read(Kortti) || !k.Exists()) return nullptr;
  } catch (const Exception&) {
    return nullptr;
  }
  // The identity number sits in field 4 for teachers and field 5 for students.
  const QString hetu = k.GetText(Opettaja ? 4 : 5);
  // The card number alone is not enough. The identity computed from the card must equal the one
  // asked for, otherwise a wrong number would tie the object to another person.
  if (HetuHashOrPersonId(hetu, k.GetText(3), k.GetText(2), Kortti) != Tunnistus) return nullptr;
  std::unique_ptr<TSelkarOpe> t;
  if (Opettaja)
    t = std::make_unique<TSelkarOpe>(Kortti);
  else
    t = std::make_unique<TSelkarOpp>(Kortti);
  TIntegerArray koulut;
  MultiLinkitTaulukkoon(k.Get(15), koulut, false);
  // Field 15 may hold a single link instead of a list; then the list comes out empty though the
  // field is not, and the link is read on its own.
  if (koulut.empty() && !k.Get(15).isEmpty()) koulut.push_back(k.GetLink(15));
  if (!koulut.empty()) t->SelkarKoulu = koulut.front();
  t->Henkilotunnus = HetuHashId(hetu);
  const QString suku = k.GetText(2), etu = k.GetText(3);
  t->TunnisteVakrissa = k.GetText(40000);
  t->SetTunniste(TVakriTunnisteGenerator::GenerateTunnisteHlo(Kortti, suku, etu));
  t->SetLyhenne(suku + QLatin1Char(' ') + etu);
  TSelkarOpe* tulos = t.get();
  // All key fields are filled by now, which the sorted insertion requires. A later lookup of the
  // same person then hits the snapshot without another card read.
  if (Opettaja) {
    LisaaLajiteltu(FOpettajatInt, tulos, false);
    LisaaLajiteltu(FOpettajatStr, tulos, true);
  } else {
    auto* opp = static_cast<TSelkarOpp*>(tulos);
    LisaaLajiteltu(FOpiskelijatInt, opp, false);
    LisaaLajiteltu(FOpiskelijatStr, opp, true);
  }
  FOmat.push_back(std::move(t));
  return tulos;
}

// Tries the snapshot first, then the card, and finally records the student as unknown. Null in
// gives null out, with no message.
TSelkarOpp* TVakriPkMaker::OpiskelijaTieto(TOppilas* Oppilas) {
  if (!Oppilas) return nullptr;
  int32_t kortti = Oppilas->SelkarKorttiNro();
  auto* t = static_cast<TSelkarOpp*>(
      EtsiTieto(FOpiskelijatInt, &FOpiskelijatStr, kortti, Oppilas->Tunnistus(), Oppilas->Idx(), false));
  // EtsiTieto has set kortti to 0 by now, so the number is asked from the student again.
  if (!t && Oppilas->SelkarKorttiNro() > 0)
    t = static_cast<TSelkarOpp*>(HenkiloKortilta(Oppilas->SelkarKorttiNro(), false, Oppilas->Tunnistus()));
  if (!t) LisaaTuntematon(LocText(9, QStringLiteral("Opiskelijat")), Oppilas->Caption());
  return t;
}

TSelkarOpe* TVakriPkMaker::OpettajaTieto(TOpettaja* Opettaja) {
  if (!Opettaja) return nullptr;
  int32_t kortti = Opettaja->SelkarKorttiNro();
  auto* t = static_cast<TSelkarOpe*>(
      EtsiTieto(FOpettajatInt, &FOpettajatStr, kortti, Opettaja->Tunnistus(), Opettaja->Idx(), false));
  if (!t && Opettaja->SelkarKorttiNro() > 0)
    t = HenkiloKortilta(Opettaja->SelkarKorttiNro(), true, Opettaja->Tunnistus());
  if (!t) LisaaTuntematon(LocText(6, QStringLiteral("Opettajat")), Opettaja->Caption());
  return t;
}

TSelkarHuone* TVakriPkMaker::HuoneTieto(THuone* Huone) {
  if (!Huone) return nullptr;
  int32_t kortti = Huone->SelkarKorttiNro();
  QString tunnistus = Huone->Tunnistus();
  // Stored keys have underscores for spaces, so the searched text must too.
  tunnistus.replace(QLatin1Char(' '), QLatin1Char('_'));
  auto* t = static_cast<TSelkarHuone*>(EtsiTieto(FHuoneetInt, &FHuoneetStr, kortti, tunnistus, Huone->Idx(), false));
  if (!t) LisaaTuntematon(LocText(86, QStringLiteral("Huoneet")), Huone->Caption());
  return t;
}

// Returns -1 for an unknown unit and, unlike the object lookups, adds nothing to the message list.
int32_t TVakriPkMaker::YksikkoKortti(const QString& Yksikko) {
  QString avain = Yksikko;
  avain.replace(QLatin1Char(' '), QLatin1Char('_'));
  auto it = std::lower_bound(FYksikotStr.begin(), FYksikotStr.end(), avain,
                             [](const TCustomSelkarTieto* a, const QString& b) {
                               return QString::compare(a->GetTunniste(), b, Qt::CaseSensitive) < 0;
                             });
  return it != FYksikotStr.end() && (*it)->GetTunniste() == avain ? (*it)->Kortti : -1;
}

// An existence check: the number comes back unchanged if the snapshot has that card, else -1.
int32_t TVakriPkMaker::ArvKirjaKortti(int32_t Kortti) {
  if (Kortti <= 0) return -1;
  auto it = std::lower_bound(FArvKirjatInt.begin(), FArvKirjatInt.end(), Kortti,
                             [](const TSelkarKorttiTieto* a, int32_t b) { return a->Kortti < b; });
  return it != FArvKirjatInt.end() && (*it)->Kortti == Kortti ? Kortti : -1;
}

TSelkarKurssi* TVakriPkMaker::KurssiKortilla(int32_t Kortti) {
  auto it = std::lower_bound(FKurssitInt.begin(), FKurssitInt.end(), Kortti,
                             [](const TSelkarKurssi* a, int32_t b) { return a->Kortti < b; });
  return it != FKurssitInt.end() && (*it)->Kortti == Kortti ? *it : nullptr;
}

// Reads the digits that end the name: "MAA12" gives 12. At most three are used, so "A12345" gives
// 123. A name that is empty, all digits or without digits at the end gives 0.
int32_t TVakriPkMaker::LyhenteenKurssiNro(const QString& Lyhenne) {
  int i = Lyhenne.size() - 1;
  while (i >= 0 && Lyhenne.at(i) >= QLatin1Char('0') && Lyhenne.at(i) <= QLatin1Char('9')) --i;
  if (i < 0 || Lyhenne.isEmpty()) return 0;
  return PkLuku(Lyhenne.mid(i + 1, 3));
}

// Ranks how a registry course name continues the timetable's name, ignoring case; 0 means no
// match. Equal names give 1, and "mat" against "mat03" gives 3. Suffixes with a letter rank from
// 1001 up.
int32_t TVakriPkMaker::LyhenneNumero(const QString& VakriLyhenne, const QString& SelkarLyhenne) {
  const QString a = VakriLyhenne.toLower().trimmed();
  const QString b = SelkarLyhenne.toLower().trimmed();
  if (a == b) return 1;
  if (a.isEmpty() || !b.startsWith(a)) return 0;
  const QString r = b.mid(a.size());
  bool ok = false;
  const int32_t n = r.toInt(&ok);
  if (ok && n > 0) return n;
  static const char* const kPaatteet[] = {"s", "h", "k", "v"};
  // Positions: for each digit the four plain suffixes, then the four with
  // a leading zero.
  int paikka = 0;
  // Each digit takes eight positions. "mat2h" for "mat" is the second plain suffix of digit 2,
  // position 10, so 1010; "mat02h" comes four later, 1014. Reordering kPaatteet would change which
  // course TunnistaKurssi picks first.
  for (int d = 1; d <= 9; ++d) {
    for (const char* p : kPaatteet) {
      ++paikka;
      if (r == QString::number(d) + QLatin1String(p)) return 1000 + paikka;
    }
    for (const char* p : kPaatteet) {
      ++paikka;
      if (r == QLatin1Char('0') + QString::number(d) + QLatin1String(p)) return 1000 + paikka;
    }
  }
  return 0;
}

// Finds the registry course for the group's KertaIdx-th round, counted from 0, in one of three
// ways: by the students' choices, by a numbered key, or by the plain key or card number. A group
// without a course gives null silently; a failed search also adds the course to the message list.
TSelkarKurssi* TVakriPkMaker::TunnistaKurssi(TRyhma* Ryhma, const std::vector<TSelkarOpp*>& Opiskelijat,
                                             int32_t KertaIdx, const TArviointiKerrat& Kerrat) {
  TKurssi* kurssi = Ryhma ? Ryhma->Kurssi() : nullptr;
  if (!kurssi) return nullptr;
  QString avain;
  switch (FTunnistaMode) {
    case tmLyhenneKoodi: avain = kurssi->KurssiKoodi().trimmed() + QLatin1Char('/') + kurssi->Lyhenne().trimmed(); break;
    case tmLyhenne: avain = kurssi->Lyhenne().trimmed(); break;
    case tmKoodi: avain = kurssi->KurssiKoodi().trimmed(); break;
  }
  avain.replace(QLatin1Char(' '), QLatin1Char('_'));
  int32_t kortti = kurssi->SelkarKorttiNro();
  TSelkarKurssi* tulos = nullptr;
  if (FHuomioiValinnat) {
    struct Ehdokas {
      TSelkarKurssi* K;
      int32_t Nro;
    };
    std::vector<Ehdokas> ehdokkaat;
    for (TSelkarKurssi* k : FKurssitStr) {
      // An empty grade level on the timetable course accepts every level.
      if (!kurssi->LkAste().isEmpty() && k->LuokkaAste != kurssi->LkAste()) continue;
      const int32_t nro = LyhenneNumero(kurssi->Lyhenne(), k->Lyhenne());
      if (nro <= 0) continue;
      // A course already used by one of the given rounds is not offered again.
      if (std::any_of(Kerrat.begin(), Kerrat.end(), [k](const TArviointiKerta& a) { return a.Kurssi == k->Kortti; }))
        continue;
      ehdokkaat.push_back({k, nro});
    }
    // A lone candidate is taken without looking at the students' choices, but only for the first
    // round.
    if (ehdokkaat.size() == 1 && KertaIdx == 0) {
      tulos = ehdokkaat.front().K;
    } else if (ehdokkaat.size() >= 2) {
      std::stable_sort(ehdokkaat.begin(), ehdokkaat.end(),
                       [](const Ehdokas& a, const Ehdokas& b) { return a.Nro < b.Nro; });
      int32_t raja = static_cast<int32_t>(Opiskelijat.size());
      // At least 80 percent of the students, rounded down, must have chosen the course: 10
      // students need 8, 3 need 2. One student must have chosen it, and with no students every
      // candidate qualifies.
      if (raja > 1) raja = static_cast<int32_t>(std::trunc(0.8 * raja));
      int32_t lkm = 0;
      TCustomSuoritus pala;
      for (const Ehdokas& e : ehdokkaat) {
        int32_t valinnat = 0;
        for (TSelkarOpp* o : Opiskelijat) {
          pala.SetArvPala(o->GetValPala(e.K->Kortti));
          if (pala.GetValinta() != 0) ++valinnat;
        }
        if (valinnat < raja) continue;
        // Only candidates that reach the limit are counted, in order of their number, so KertaIdx
        // 1 means the second course that passes.
        if (lkm == KertaIdx) {
          tulos = e.K;
          break;
        }
        ++lkm;
      }
    }
  } else if (!FKurssiTunniste.isEmpty()) {
    QString haku;
    // The first round appends the suffix as it stands; later rounds add to its number. With "MAA"
    // and "1", round 0 seeks "MAA1" and round 2 seeks "MAA3". A suffix that is not a number leaves
    // haku empty, and later rounds then find nothing.
    if (KertaIdx == 0) {
      haku = avain + FKurssiTunniste;
    } else {
      bool ok = false;
      const int32_t n = FKurssiTunniste.toInt(&ok);
      if (ok && n >= 0) haku = avain + QString::number(n + KertaIdx);
    }
    if (!haku.isEmpty())
      tulos = static_cast<TSelkarKurssi*>(EtsiTieto(FKurssitInt, &FKurssitStr, kortti, haku, 0, false));
  } else {
    // With FKorttinumerolla set, the card number alone decides and the key is ignored.
    tulos = static_cast<TSelkarKurssi*>(EtsiTieto(FKurssitInt, &FKurssitStr, kortti, avain, 0, FKorttinumerolla));
  }
  if (!tulos) {
    QString kohde = kurssi->LongCaption();
    const QString lk = Ryhma->LkCaption();
    if (!lk.isEmpty()) kohde = QStringLiteral("%1  (%2)").arg(kohde, lk);
    LisaaTuntematon(LocText(45, QStringLiteral("Kurssit")), kohde);
  }
  return tulos;
}

// Picks a period number out of a free-form name, trying the strictest reading first; -1 means none
// was found. "3" is read whole, "2. jakso" by the part before the point, "4j" by the part before
// the letter, and "J5" by the part after it.
int32_t TVakriPkMaker::JaksonNumero(const TJakso* Jakso) {
  if (!Jakso) return -1;
  const QString n = Jakso->Nimi();
  if (n.isEmpty()) return -1;
  auto luku = [](const QString& s, int32_t& tulos) {
    bool ok = false;
    const int32_t v = s.trimmed().toInt(&ok);
    // -1 is the sign for no number, so a name that reads as -1 is not accepted as one.
    if (!ok || v == -1) return false;
    tulos = v;
    return true;
  };
  int32_t t = -1;
  if (luku(n, t)) return t;
  for (const QString& erotin : {QStringLiteral("."), QStringLiteral(" ")}) {
    const int p = n.indexOf(erotin);
    if (p >= 0 && luku(n.left(p), t)) return t;
  }
  for (QChar c : {QLatin1Char('j'), QLatin1Char('p')}) {
    const int p = n.indexOf(c, 0, Qt::CaseInsensitive);
    if (p >= 0 && luku(n.left(p), t)) return t;
  }
  for (QChar c : {QLatin1Char('j'), QLatin1Char('p')}) {
    const int p = n.indexOf(c, 0, Qt::CaseInsensitive);
    // If the letter is missing, the start of the name is tried instead. At most nine characters
    // are read.
    if (luku(n.mid(p >= 0 ? p + 1 : 0, 9), t)) return t;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Message lists.

void TVakriPkMaker::LisaaViesti(const QByteArray& Rivi, bool Korosta, bool KokoRivi) {
  // The list is created on first use, so messages can be added without any setup call.
  if (!FViestiVirheLista) AlustaViestit(1);
  FViestiVirheLista->MkiError(Rivi);
  // The new row is the last one, so its index can be taken only after the row has been added.
  const int rivi = FViestiVirheLista->ErrorCount() - 1;
  if (Korosta) FViestiVirheLista->AddHighLightRow(rivi);
  if (KokoRivi) FViestiVirheLista->AddColSpanRow(rivi);
}

// Reports each pair of registry and object once, however many times the lookup fails.
void TVakriPkMaker::LisaaTuntematon(const QString& Rekisteri, const QString& Kohde) {
  if (!FViestiVirheLista) AlustaViestit(1);
  const QByteArray rivi = PackText16(Rekisteri) + PackText16(Kohde);
  // The packed row is binary; as hex it can be kept and compared as plain text.
  const QString avain = QString::fromLatin1(rivi.toHex());
  if (FTunnistamattomat.contains(avain)) return;
  FTunnistamattomat << avain;
  LisaaViesti(rivi, false, false);
}

// Counts distinct pairs, not failed lookups, because repeats are dropped in LisaaTuntematon.
int TVakriPkMaker::TunnistamattomiaLkm() const { return FTunnistamattomat.size(); }
