/*
 * Answers questions about grades from memory instead of from the grade cards. Card number n sits
 * at index n - 1 of a vector, and a null slot means that no grade is held for that card. SetEvents
 * hooks the cache to a register, whose change and delete notices fill and empty the slots. The
 * single-grade getters go through Kysy, while the searches and lists walk the slots with Valitse.
 * Slots are touched only under FLock, and because some methods call others while holding it, the
 * lock has to be re-entrant.
 */
#include "record/ArvCacheBase.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <map>

#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "platform/Format.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "record/multi.h"

namespace {

// Language 0 is the user interface's; 1..3 pick a text, anything else none.
int32_t ValittuKieli(int32_t Kieli) {
  // An explicit language is passed on unchecked; LocTeksti does the range check. A positive
  // ThreadLangId takes precedence over the global locale, and with neither the language is 1.
  if (Kieli != 0) return Kieli;
  if (ThreadLangId > 0) return ThreadLangId;
  return GlobalLocale() ? GlobalLocale()->LangId() : 1;
}

QString LocTeksti(const TLocString& Tekstit, int32_t Kieli, const QString& Perus) {
  const int32_t k = ValittuKieli(Kieli);
  const QString t = k >= 1 && k <= 3 ? Tekstit[static_cast<size_t>(k - 1)] : QString();
  return t.isEmpty() ? Perus : t;
}

// The grade's value as an integer cannot equal this default.
bool OnNumeroArvosana(const QString& Arv, double Numero) {
  const QString t = Arv.trimmed();
  if (t.isEmpty() || !std::isfinite(Numero) || std::fabs(Numero) > 2.0e9) return false;
  // Text that cannot be parsed turns into a number two past the truncated value, so it cannot
  // match: for 7.5 the default is 9, for 8 it is 10. Text 8 with value 8.0 passes, while a value
  // of 7.5 never does. The 2.0e9 limit above keeps this addition within int.
  const int oletus = static_cast<int>(std::trunc(Numero)) + 2;
  return static_cast<double>(StrToIntDef(t, oletus)) == Numero;
}

// Positive values first, then the rest; ascending within each group.
bool Edeltaa(double A, double B) {
  // Values 0, 10, -1 and 4 come out as 4, 10, -1, 0.
  if ((A > 0) != (B > 0)) return A > 0;
  return A < B;
}

}  // namespace

TCustomArvoSanat* ArvosanaCache() {
  TArvosanaCacheLahde* l = TAsennetutPalvelut<TArvosanaCacheLahde>::Nykyiset();
  return l ? l->ArvosanaCache() : nullptr;
}

// Overwrites every field, so an existing object can be refilled from a changed card. Kortti must
// not be null.
void TArvoSanaTiedot::Lue(TCustomRekKortti* Kortti) {
  Arkistoitu = Kortti->GetBoolean(1);
  Arv = Kortti->GetText(2);
  Numero = Kortti->GetDecimal(3);
  LaskeOv = Kortti->GetBoolean(4);
  LaskeKa = Kortti->GetBoolean(5);
  Hylsy = Kortti->GetBoolean(6);
  Asteikko = Kortti->GetLink(7);
  const QString key = Kortti->GetText(8);
  Key = key.isEmpty() ? QChar(0) : key.at(0);
  Nimi = Kortti->GetText(10);
  Etenemiseste = Kortti->GetBoolean(11);
  HuomKurssiLasku = Kortti->GetBoolean(12);
  Info = Kortti->GetText(13);
  Osallistuminen = Kortti->GetBoolean(14);
  Koulut = MultiLinkitTaulukoksi(Kortti->Get(15));
  KoskiArv = Kortti->GetText(16);
  OpintopolkuArv = Kortti->GetText(19);
  // The value and word texts run downwards by language.
  LocaleArv = {Kortti->GetText(30), Kortti->GetText(25), Kortti->GetText(20)};
  LocaleNimi = {Kortti->GetText(31), Kortti->GetText(26), Kortti->GetText(21)};
  // Unlike the value and word texts, these field numbers rise with the language: 40 is language 1
  // and 42 is language 3.
  LocaleKey = {Kortti->GetText(40), Kortti->GetText(41), Kortti->GetText(42)};
  LocaleInfo = {Kortti->GetText(50), Kortti->GetText(51), Kortti->GetText(52)};
  HuomValintana = Kortti->GetBoolean(70);
  Vapautus = Kortti->GetBoolean(71);
  // Derived from Arv and Numero, so it must come after both are read.
  NumeroArvosana = OnNumeroArvosana(Arv, Numero);
}

// A grade that lists no schools gives false for any school but 0. Callers that take an empty list
// as open to all test Koulut.empty() themselves.
bool TArvoSanaTiedot::KouluLoytyy(int32_t KouluIdx) const { return KouluIdx == 0 || IntInArray(KouluIdx, Koulut); }

bool TArvosanatUtils::KoskiHylatty(const QString& Arvosana) { return Arvosana == QStringLiteral("Hylätty"); }
bool TArvosanatUtils::KoskiHyvaksytty(const QString& Arvosana) { return Arvosana == QStringLiteral("Hyväksytty"); }

TCustomArvoSanat::TCustomArvoSanat() : FLock(std::make_unique<TThreadLock>(QStringLiteral("TCustomArvosanat"))) {}

// Defined here because the header only forward-declares TThreadLock, and destroying FLock needs
// the complete type.
TCustomArvoSanat::~TCustomArvoSanat() = default;

// The pointer may be used only while the lock is held, since a change notice can refill the object
// and a delete notice frees it. Zero, a negative number, a number past the end and an emptied slot
// all give nullptr.
const TArvoSanaTiedot* TCustomArvoSanat::Valitse(int32_t kortti) const {
  if (kortti <= 0 || kortti > static_cast<int32_t>(FArvosanat.size())) return nullptr;
  return FArvosanat[static_cast<size_t>(kortti - 1)].get();
}

// Lue runs under the lock and its result is returned by value, so the caller gets a copy and not a
// reference into the cache. An unknown card gives Oletus without calling Lue.
template <class T, class F>
T TCustomArvoSanat::Kysy(int32_t kortti, T Oletus, F Lue, const char* Info) {
  TLockHold hold(*FLock, QString::fromLatin1(Info));
  const TArvoSanaTiedot* d = Valitse(kortti);
  return d ? Lue(*d) : Oletus;
}

QString TCustomArvoSanat::Arv(int32_t kortti) {
  return Kysy(kortti, QString(), [](const TArvoSanaTiedot& d) { return d.Arv; }, "Arv");
}
QString TCustomArvoSanat::Kirjaimin(int32_t kortti) {
  return Kysy(kortti, QString(), [](const TArvoSanaTiedot& d) { return d.Nimi; }, "Kirjaimin");
}
double TCustomArvoSanat::Num(int32_t kortti) {
  return Kysy(kortti, 0.0, [](const TArvoSanaTiedot& d) { return d.Numero; }, "Num");
}
int32_t TCustomArvoSanat::Asteikko(int32_t kortti) {
  return Kysy(kortti, int32_t(0), [](const TArvoSanaTiedot& d) { return d.Asteikko; }, "Asteikko");
}
QChar TCustomArvoSanat::Key(int32_t kortti) {
  return Kysy(kortti, QChar(0), [](const TArvoSanaTiedot& d) { return d.Key; }, "Key");
}
TIntegerArray TCustomArvoSanat::Koulut(int32_t kortti) {
  return Kysy(kortti, TIntegerArray(), [](const TArvoSanaTiedot& d) { return d.Koulut; }, "Koulut");
}
QString TCustomArvoSanat::KoskiArvosana(int32_t kortti) {
  return Kysy(kortti, QString(), [](const TArvoSanaTiedot& d) { return d.KoskiArv; }, "KoskiArvosana");
}
QString TCustomArvoSanat::OpintopolkuArvosana(int32_t kortti) {
  return Kysy(kortti, QString(), [](const TArvoSanaTiedot& d) { return d.OpintopolkuArv; }, "OpintopolkuArvosana");
}

bool TCustomArvoSanat::Arkistoitu(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.Arkistoitu; }, "Arkistoitu");
}
bool TCustomArvoSanat::Hylatty(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.Hylsy; }, "Hylatty");
}
bool TCustomArvoSanat::Etenemiseste(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.Etenemiseste; }, "Etenemiseste");
}
bool TCustomArvoSanat::Vapautus(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.Vapautus; }, "Vapautus");
}
bool TCustomArvoSanat::IsNumero(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.NumeroArvosana; }, "IsNumero");
}
bool TCustomArvoSanat::LasketaanKa(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.LaskeKa; }, "LasketaanKa");
}
bool TCustomArvoSanat::HuomioiKurssilaskutus(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.HuomKurssiLasku; }, "HuomioiKurssilaskutus");
}
bool TCustomArvoSanat::HuomioiValintana(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.HuomValintana; }, "HuomioiValintana");
}
bool TCustomArvoSanat::Osallistumismerkinta(int32_t kortti) {
  return Kysy(kortti, false, [](const TArvoSanaTiedot& d) { return d.Osallistuminen; }, "Osallistumismerkinta");
}

bool TCustomArvoSanat::LasketaanOv(int32_t kortti, int32_t KurType) {
  // The course-type cache's lock is taken inside this one, never the other
  // way round.
  return Kysy(
      kortti, false,
      [this, KurType](const TArvoSanaTiedot& d) {
        if (d.LaskeOv) return true;
        // A failing grade counts only when a course type is given and the subclass accepts
        // failures for it. That virtual call runs with FLock held.
        return d.Hylsy && KurType > 0 && HuomioiHylsySuorituksena(KurType);
      },
      "LasketaanOv");
}

// A grade without listed schools is open to all, and school 0 passes for any grade in the cache.
// An unknown grade is refused.
bool TCustomArvoSanat::SallittuKoululle(int32_t kortti, int32_t KouluIdx) {
  return Kysy(
      kortti, false, [KouluIdx](const TArvoSanaTiedot& d) { return d.Koulut.empty() || d.KouluLoytyy(KouluIdx); },
      "SallittuKoululle");
}

QString TCustomArvoSanat::LocaleArv(int32_t kortti, int32_t Kieli) {
  return Kysy(kortti, QString(), [Kieli](const TArvoSanaTiedot& d) { return LocTeksti(d.LocaleArv, Kieli, d.Arv); },
              "LocaleArv");
}
QString TCustomArvoSanat::LocaleKirjaimin(int32_t kortti, int32_t Kieli) {
  return Kysy(
      kortti, QString(), [Kieli](const TArvoSanaTiedot& d) { return LocTeksti(d.LocaleNimi, Kieli, d.Nimi); },
      "LocaleKirjaimin");
}
QString TCustomArvoSanat::LocaleInfo(int32_t kortti, int32_t Kieli) {
  return Kysy(
      kortti, QString(), [Kieli](const TArvoSanaTiedot& d) { return LocTeksti(d.LocaleInfo, Kieli, d.Info); },
      "LocaleInfo");
}
QChar TCustomArvoSanat::LocaleKey(int32_t kortti, int32_t Kieli) {
  return Kysy(
      kortti, QChar(0),
      [Kieli](const TArvoSanaTiedot& d) {
        // The null key becomes an empty string first, because a one-character string holding the
        // null character would not count as empty.
        const QString t = LocTeksti(d.LocaleKey, Kieli, d.Key.isNull() ? QString() : QString(d.Key));
        return t.isEmpty() ? QChar(0) : t.at(0);
      },
      "LocaleKey");
}

// An unknown card yields an empty code, which matches neither this test nor KoskiHyvaksytty.
bool TCustomArvoSanat::KoskiHylatty(int32_t kortti) { return TArvosanatUtils::KoskiHylatty(KoskiArvosana(kortti)); }
bool TCustomArvoSanat::KoskiHyvaksytty(int32_t kortti) {
  return TArvosanatUtils::KoskiHyvaksytty(KoskiArvosana(kortti));
}

// Card numbers come out ascending, archived grades included.
TIntegerArray TCustomArvoSanat::AsteikonArvosanat(int32_t Asteikko) {
  TLockHold hold(*FLock, QStringLiteral("AsteikonArvosanat"));
  TIntegerArray tulos;
  for (int32_t k = 1; k <= static_cast<int32_t>(FArvosanat.size()); ++k) {
    const TArvoSanaTiedot* d = Valitse(k);
    if (d && d->Asteikko == Asteikko) tulos.push_back(k);
  }
  return tulos;
}

// Skaala 0 searches all scales, and KouluIdx 0 lets school-bound grades through too. Archived
// grades are passed over.
int32_t TCustomArvoSanat::Num2Arvosana(double Num, int32_t Skaala, int32_t KouluIdx) {
  TLockHold hold(*FLock, QStringLiteral("Num2Arvosana"));
  double parasEro = 2147483647.0;
  double parasArvo = -2147483648.0;
  int32_t tulos = 0;
  for (int32_t k = 1; k <= static_cast<int32_t>(FArvosanat.size()); ++k) {
    const TArvoSanaTiedot* d = Valitse(k);
    if (!d || d->Arkistoitu) continue;
    if (Skaala != 0 && d->Asteikko != Skaala) continue;
    if (!d->Koulut.empty() && !d->KouluLoytyy(KouluIdx)) continue;
    const double ero = std::fabs(d->Numero - Num);
    // For 7.5 with grades 7 and 8 both differences are 0.5, and 8 wins whichever comes first. Of
    // two grades with the same value the lower card number stays.
    if (ero < parasEro || (ero == parasEro && d->Numero > parasArvo)) {
      tulos = k;
      parasEro = ero;
      parasArvo = d->Numero;
    }
  }
  return tulos;
}

// A barrier grade (Etenemiseste) listed for the school ends the search at once. Otherwise the
// candidates are ranked after the walk: barrier grades come before failing ones, even the school's
// own, and within each kind a grade without listed schools comes before one of other schools. With
// HaeVainHylsy only Hylsy is tested, and the school's own failing grade returns at once.
int32_t TCustomArvoSanat::HylattyArvosana(int32_t KouluIdx, int32_t HaettavaAsteikko, bool HaeVainHylsy) {
  TLockHold hold(*FLock, QStringLiteral("HylattyArvosana"));
  int32_t omaHylsy = 0, yleinenEste = 0, muunEste = 0, yleinenHylsy = 0, muunHylsy = 0;
  // Keeps the first hit, so the lowest card number represents each group.
  auto muista = [](int32_t& Paikka, int32_t k) {
    if (Paikka == 0) Paikka = k;
  };
  for (int32_t k = 1; k <= static_cast<int32_t>(FArvosanat.size()); ++k) {
    const TArvoSanaTiedot* d = Valitse(k);
    if (!d || (HaettavaAsteikko != 0 && d->Asteikko != HaettavaAsteikko)) continue;
    const bool este = !HaeVainHylsy && d->Etenemiseste;
    if (!este && !d->Hylsy) continue;
    if (d->KouluLoytyy(KouluIdx)) {
      if (este || HaeVainHylsy) return k;
      muista(omaHylsy, k);
    } else if (este) {
      muista(d->Koulut.empty() ? yleinenEste : muunEste, k);
    } else {
      muista(d->Koulut.empty() ? yleinenHylsy : muunHylsy, k);
    }
  }
  for (int32_t k : {yleinenEste, muunEste, omaHylsy, yleinenHylsy, muunHylsy})
    if (k != 0) return k;
  return 0;
}

THoploArvosanat TCustomArvoSanat::GetSortedArvLista(int32_t Asteikko, int32_t Kieli, const TIntegerArray& Koulut,
                                                    bool MyosKirjaimin) {
  TLockHold hold(*FLock, QStringLiteral("GetSortedArvLista"));
  THoploArvosanat tulos;
  for (int32_t k = 1; k <= Count(); ++k) {
    const TArvoSanaTiedot* d = Valitse(k);
    if (!d || d->Asteikko != Asteikko || d->Arkistoitu) continue;
    // The filter bites only when both sides name schools; an empty list on either side lets the
    // grade through.
    if (!Koulut.empty() && !d->Koulut.empty() && !IntArraysIntersect(Koulut, d->Koulut)) continue;
    QString nimi = LocTeksti(d->LocaleArv, Kieli, d->Arv);
    const QString kirjaimin = LocTeksti(d->LocaleNimi, Kieli, d->Nimi);
    // The word stands in for a missing value. With both present, value 8 and word eight give "8
    // eight" if MyosKirjaimin is set, otherwise just "8".
    if (nimi.isEmpty())
      nimi = kirjaimin;
    else if (MyosKirjaimin && !kirjaimin.isEmpty())
      nimi += QLatin1Char(' ') + kirjaimin;
    if (nimi.isEmpty()) continue;
    tulos.push_back({d->Numero, k, nimi, LocaleKey(k, Kieli)});
  }
  // Stable insertion sort: an entry moves only past entries it strictly precedes.
  for (size_t i = 1; i < tulos.size(); ++i)
    for (size_t j = i; j > 0 && Edeltaa(tulos[j].ArvNum, tulos[j - 1].ArvNum); --j) std::swap(tulos[j], tulos[j - 1]);
  return tulos;
}

// Works out one key per hit, sorts an index list by the keys and copies the hits in that order.
// Hits of scales 5, 2, 5 get scale places 0, 1, 0, so both hits of scale 5 come before the one of
// scale 2.
void TCustomArvoSanat::JarjestaValintaListaksi(TPikaHakuOsumat& Osumat) {
  TLockHold hold(*FLock, QStringLiteral("JarjestaValintaListaksi"));
  std::vector<int32_t> asteikot;
  std::map<int32_t, std::map<int32_t, int>> paikat;  // scale -> grade -> place in its list
  struct TAvain {
    size_t Asteikko;
    int Paikka;
  };
  std::vector<TAvain> avaimet;
  avaimet.reserve(Osumat.size());
  for (const TPikaHakuOsuma& o : Osumat) {
    const TArvoSanaTiedot* d = Valitse(o.Numero);
    // A hit unknown to the cache is filed under scale 0.
    const int32_t a = d ? d->Asteikko : 0;
    auto it = std::find(asteikot.begin(), asteikot.end(), a);
    if (it == asteikot.end()) {
      asteikot.push_back(a);
      // The push_back may have moved the storage, so the iterator is taken anew.
      it = asteikot.end() - 1;
      std::map<int32_t, int>& p = paikat[a];
      int i = 0;
      // Built once per scale, at its first hit. Archived grades and those without any text are not
      // in the list; they get INT_MAX below, and the stable sort keeps them in their incoming
      // order.
      for (const THoploArvosana& h : GetSortedArvLista(a, 0, {}, false)) p[h.Numero] = i++;
    }
    const std::map<int32_t, int>& p = paikat[a];
    const auto loytyi = p.find(o.Numero);
    avaimet.push_back({static_cast<size_t>(it - asteikot.begin()), loytyi != p.end() ? loytyi->second : INT_MAX});
  }
  std::vector<size_t> jarjestys(Osumat.size());
  for (size_t i = 0; i < jarjestys.size(); ++i) jarjestys[i] = i;
  std::stable_sort(jarjestys.begin(), jarjestys.end(), [&avaimet](size_t x, size_t y) {
    const TAvain& a = avaimet[x];
    const TAvain& b = avaimet[y];
    return a.Asteikko != b.Asteikko ? a.Asteikko < b.Asteikko : a.Paikka < b.Paikka;
  });
  TPikaHakuOsumat tulos;
  tulos.reserve(Osumat.size());
  for (size_t i : jarjestys) tulos.push_back(Osumat[i]);
  Osumat = std::move(tulos);
}

// The result is a separate copy that later change notices do not alter. Base texts and
// translations are handed over side by side, with no language fallback applied.
std::unique_ptr<THoploApiGrade> TCustomArvoSanat::GetGrade(int32_t kortti) {
  TLockHold hold(*FLock, QStringLiteral("GetGrade"));
  const TArvoSanaTiedot* d = Valitse(kortti);
  if (!d) return nullptr;
  auto g = std::make_unique<THoploApiGrade>();
  g->Id = kortti;
  g->Caption = d->Arv;
  g->Number = d->Numero;
  g->Written = d->Nimi;
  g->Info = d->Info;
  g->Failed = d->Hylsy;
  g->CaptionLoc = d->LocaleArv;
  g->WrittenLoc = d->LocaleNimi;
  g->InfoLoc = d->LocaleInfo;
  return g;
}

// Counts slots, null ones included, so this is the upper bound for card numbers and not the number
// of grades.
int32_t TCustomArvoSanat::Count() {
  TLockHold hold(*FLock, QStringLiteral("Count"));
  return static_cast<int32_t>(FArvosanat.size());
}

void TCustomArvoSanat::ArvosanaChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  (void)Sender;
  if (!RekKortti) return;
  const int32_t kortti = RekKortti->kortti();
  if (kortti <= 0) return;
  TLockHold hold(*FLock, QStringLiteral("ArvosanaChanged"));
  // Card 5 arriving in an empty cache makes five slots, the first four null.
  if (static_cast<int32_t>(FArvosanat.size()) < kortti) FArvosanat.resize(static_cast<size_t>(kortti));
  auto& paikka = FArvosanat[static_cast<size_t>(kortti - 1)];
  if (!paikka) paikka = std::make_unique<TArvoSanaTiedot>();
  paikka->Lue(RekKortti);
}

// The slot is emptied but not removed, because erasing it would shift the later grades off their
// card numbers. A number outside the vector is ignored.
void TCustomArvoSanat::ArvosanaDeleted(TCustomKanta* Sender, int32_t Kortti) {
  (void)Sender;
  TLockHold hold(*FLock, QStringLiteral("ArvosanaDeleted"));
  if (Kortti >= 1 && Kortti <= static_cast<int32_t>(FArvosanat.size()))
    FArvosanat[static_cast<size_t>(Kortti - 1)].reset();
}

// The handlers capture this, so the cache must be alive whenever the register may call them.
void TCustomArvoSanat::SetEvents(TCustomKanta* Kanta) {
  if (!Kanta) return;
  Kanta->SetOnKorttiChange([this](TCustomKanta* k, TCustomRekKortti* r) { ArvosanaChanged(k, r); }, this);
  Kanta->SetOnKorttiDelete([this](TCustomKanta* k, int32_t n) { ArvosanaDeleted(k, n); }, this);
}
