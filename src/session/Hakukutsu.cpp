/*
 * Fetches the stored searches and sort orders of a base, along with helpers for hit lists, search
 * types and card pictures. A stored item is queried from the base named after the given one plus
 * ".hku", with its fields joined into one text by a separator. That text is then split again into
 * a display name and a search line, which go to the caller's callback with the item's number. The
 * query's field order and the splitting order must therefore change together.
 */
#include "session/Hakukutsu.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "platform/StrUtils.h"
#include "record/SelkarKentat.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString kErotin = QStringLiteral("<|>");

bool OnKylla(const QString& Arvo) {
  const QString a = Arvo.trimmed().toLower();
  return a == QStringLiteral("kyllä") || a == QLatin1String("ja") || a == QLatin1String("yes") ||
         a == QLatin1String("1") || a == QLatin1String("true");
}

// The part before the next separator; Loput keeps what follows it (from
// the second character after it). False when no separator is left.
bool Osa(QString& Loput, QString& Osa) {
  // One character on each side of the separator is dropped with it, expected to be a blank: "A <|>
  // B" has it at 2, giving "A" and "B". The max covers a separator at position 0, where the part
  // is empty. On false both arguments are left untouched.
  const qsizetype i = Loput.indexOf(kErotin);
  if (i < 0) return false;
  Osa = Loput.left(std::max<qsizetype>(0, i - 1));
  Loput = Loput.mid(i + kErotin.size() + 1);
  return true;
}

}  // namespace

// Reads name, search line, default flag, optional info flag and owner, in that order. With
// AsetusIdHaut 5 and the built-in texts, "Oma <|> K1=1 <|> Kyllä <|> 7" gives the name "* Oma
// (oletus-multi)" and the search line "K1=1"; with owner 5 the name is "Oma (oletus)".
void PuraValmisHakuRivi(const QString& Rivi, int32_t AsetusIdHaut, QString& Nimi, QString& HakuRivi) {
  QString loput = Rivi;
  Nimi.clear();
  HakuRivi.clear();
  if (!Osa(loput, Nimi)) {
    Nimi = Rivi;
    return;
  }
  if (!Osa(loput, HakuRivi)) {
    HakuRivi = loput;
    return;
  }
  // A nameless item is not listed: it gets no marks.
  if (Nimi.isEmpty()) return;
  QString oletusTeksti;
  if (!Osa(loput, oletusTeksti)) {
    // The default flag alone, as older servers write it.
    if (loput == QStringLiteral("Kyllä") || loput == QLatin1String("Ja") || loput == QLatin1String("1"))
      Nimi += LocText(257, QStringLiteral(" (oletus)"));
    return;
  }
  const bool oletus = OnKylla(oletusTeksti);
  bool info = false;
  QString infoTeksti;
  // A row without the info field has no separator left here, so the remainder is already the
  // owner.
  if (Osa(loput, infoTeksti)) info = OnKylla(infoTeksti);
  bool ok = false;
  // An owner that is missing, not a number or 0 counts as not belonging to someone else, so the
  // item gets no star.
  const int32_t omistaja = loput.trimmed().toInt(&ok);
  const bool muu = ok && omistaja > 0 && omistaja != AsetusIdHaut;
  if (muu) Nimi = QStringLiteral("* ") + Nimi;
  if (oletus)
    Nimi += muu ? QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"))
                : LocText(257, QStringLiteral(" (oletus)"));
  if (info && !muu) Nimi += LocText(5945, QStringLiteral(" (info)"));
}

void HaeValmiitHaut(TKanta* Kanta, const TValmisHakuCallback& Callback, int Laji, const QString& HakuTyyppi) {
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!Kanta || !kannat || !talk || !Callback) return;
  TKanta* hku = kannat->FindRekByName(Kanta->Nimi() + QStringLiteral(".hku"));
  if (!hku) return;
  QString haku;
  QString tulos;
  if (Laji == 2) {
    // This layout has K53, the info flag, between the default flag and the owner; the other one
    // leaves it out.
    tulos = QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K53&\"<|>\"&K15");
    haku = QStringLiteral("#TUH#K2=\"*\" AND (K50=\"2\")");
  } else {
    tulos = QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K15");
    TSelkarKentat* kentat = SelkarKentat();
    const bool kyllaEi = kentat && kentat->KentanTyyppi(hku, 1) == 6;
    // Items with an empty K50 are accepted for every kind but 2. The arg call fills %1 and leaves
    // %B0% as it is, since B is no digit.
    haku = kyllaEi ? QStringLiteral("#TUH#K1=%B0% AND K2=\"*\" AND (K50=\"%1\" OR K50=\"\")").arg(Laji)
                   : QStringLiteral("#TUH#K2=\"*\" AND (K50=\"%1\" OR K50=\"\")").arg(Laji);
    if (!HakuTyyppi.isEmpty()) haku += QStringLiteral(" AND K70=\"%1\"").arg(HakuTyyppi);
  }
  TPikaHakuOsumat osumat;
  talk->HaeHaku(hku->Nimi(), haku, tulos, osumat);
  // Without a rights object the own id is 0, so each item with a positive owner is marked as
  // another's.
  const int32_t oma = talk->Oikeudet() ? talk->Oikeudet()->AsetusIdHaut() : 0;
  for (const TPikaHakuOsuma& o : osumat) {
    QString nimi, rivi;
    PuraValmisHakuRivi(o.Nimi, oma, nimi, rivi);
    if (nimi.isEmpty()) continue;
    Callback(o.Numero, nimi, rivi);
  }
}

void HaeValmiitAakkostukset(TKanta* Kanta, const TValmisHakuCallback& Callback) {
  HaeValmiitHaut(Kanta, Callback, 2, QString());
}

// Braces are ignored wherever they stand, so "{K1}=2" equals "K1={2}"; case and blanks still
// count.
bool SamatIlmanSulkeita(const QString& A, const QString& B) {
  auto ilman = [](QString s) {
    s.remove(QLatin1Char('{'));
    s.remove(QLatin1Char('}'));
    return s;
  };
  return ilman(A) == ilman(B);
}

bool NumeroOsumissa(const TPikaHakuOsumat& Lista, int32_t Numero) {
  return std::any_of(Lista.begin(), Lista.end(), [Numero](const TPikaHakuOsuma& o) { return o.Numero == Numero; });
}

int EtsiOsumaTekstilla(const TPikaHakuOsumat& Lista, const QString& Teksti) {
  for (size_t i = 0; i < Lista.size(); ++i)
    if (Lista[i].Nimi == Teksti) return static_cast<int>(i);
  return -1;
}

void LisaaOsuma(TPikaHakuOsumat& Lista, int Paikka, int32_t Numero, const QString& Nimi, bool VainUusi) {
  // A position equal to the size appends. The range is checked before the duplicate test, so a bad
  // position throws even when the text is already listed; duplicates are judged by text, not
  // number.
  if (Paikka < 0 || static_cast<size_t>(Paikka) > Lista.size())
    throw ERangeError(QStringLiteral("Hit position %1 outside 0..%2").arg(Paikka).arg(Lista.size()));
  if (VainUusi && EtsiOsumaTekstilla(Lista, Nimi) >= 0) return;
  Lista.insert(Lista.begin() + Paikka, TPikaHakuOsuma{Numero, Nimi});
}

TIntegerArray OsumienNumerot(const TPikaHakuOsumat& Lista) {
  TIntegerArray out;
  out.reserve(Lista.size());
  for (const TPikaHakuOsuma& o : Lista) out.push_back(o.Numero);
  return out;
}

void LyhennaOsumaTekstit(TPikaHakuOsumat& Lista, const QString& Erotin) {
  if (!Erotin.isEmpty()) {
    for (TPikaHakuOsuma& o : Lista) {
      const qsizetype p = o.Nimi.indexOf(Erotin);
      // The callers' expressions always hold the separator; a text without
      // one is its own first part.
      QString alku = TrimRight(p < 0 ? o.Nimi : o.Nimi.left(p));
      // When nothing stands before the separator, what follows it is used, so the hit does not
      // become blank needlessly.
      if (alku.isEmpty() && p >= 0) alku = TrimRight(o.Nimi.mid(p + Erotin.size()));
      o.Nimi = alku;
    }
  }
  // Sorting comes after the shortening because the texts have changed, and it also runs when
  // Erotin is empty.
  TKenttaSortUtils::Sort(Lista);
}

// Reads the digits right after the first capital K: "K12&K3" gives 12, while "KK5" gives 0 because
// no digit follows that first K.
int32_t KenttaNumeroRivilta(const QString& S) {
  const qsizetype k = S.indexOf(QLatin1Char('K'));
  if (k < 0) return 0;
  int64_t n = 0;
  // Digits of other scripts also pass isDigit, but subtracting '0' would give them wrong values,
  // hence the ASCII limit. Testing the size after each digit keeps the 64-bit sum from
  // overflowing.
  for (qsizetype i = k + 1; i < S.size() && S.at(i).isDigit() && S.at(i).unicode() < 128; ++i) {
    n = n * 10 + (S.at(i).unicode() - '0');
    if (n > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(n);
}

void HaeHakuTyypit(TSafeTList& Lista) {
  using hakukutsu::THakuTyyppi;
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!kannat || !talk || !kannat->FindRekByName(QStringLiteral("tultype"))) return;
  TPikaHakuOsumat rivit;
  // Read first: a failed search leaves the old types in place.
  talk->HaeHaku(QStringLiteral("tultype"), QStringLiteral("K1=%B0% AND K2<>\"\" AND K8=%B1%"),
                QStringLiteral("L2&\"<@@>\"&K2"), rivit);
  // The list holds raw pointers whose objects are freed here, so pointers a caller kept from an
  // earlier fill are no longer valid.
  for (int i = Lista.Count() - 1; i >= 0; --i) delete static_cast<THakuTyyppi*>(Lista.Items(i));
  Lista.Clear();
  auto lisaa = [&Lista](THakuTyyppi* t) {
    // A sorted list may refuse an equal entry with a negative index; the entry then has no owner
    // and is deleted.
    const int i = Lista.OnSortCompare() ? Lista.SortAddUnique(t) : Lista.Add(t);
    if (i < 0) delete t;
  };
  lisaa(new THakuTyyppi());
  const bool quick = Lista.QuickAdd();
  Lista.SetQuickAdd(true);
  const QString erotin = QStringLiteral("<@@>");
  for (const TPikaHakuOsuma& r : rivit) {
    // "Haku <@@> t1" becomes LNimi "Haku" and Nimi "t1"; a row without the separator is skipped.
    const qsizetype p = r.Nimi.indexOf(erotin);
    if (p < 0) continue;
    auto* t = new THakuTyyppi();
    t->LNimi = TrimRight(r.Nimi.left(p));
    t->Nimi = r.Nimi.mid(p + erotin.size());
    if (t->Nimi.startsWith(QLatin1Char(' '))) t->Nimi.remove(0, 1);
    lisaa(t);
  }
  Lista.SetQuickAdd(quick);
}

// An empty result can mean no base, no card object, a withheld permission or an empty picture
// field; the caller cannot tell which. The card must be read before the permission in field 1723
// can be tested.
QByteArray HaeKortinKuva(TKanta* Kanta, int32_t Kortti) {
  if (!Kanta) return {};
  std::unique_ptr<TRekKortti> kortti = Kanta->RekKorttiCreate();
  if (!kortti) return {};
  kortti->Read(Kortti);
  // A student's photo is shown only with the student's permission.
  if (Kanta->Nimi().compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0 && kortti->Get(1723).isEmpty())
    return {};
  return kortti->Get(60007);
}
