/*
 * Keeps a search line as a list of typed pieces with a cursor between them, and keeps an optional
 * row control in step with it. SetHakurivi parses a line into pieces, GetHakurivi joins their
 * codes back into a line, and HakuriviAsText joins their display texts. A table of states decides
 * which kind of piece may follow at the cursor; the state is found by replaying the pieces from
 * the start. A piece that is a link carries the register it leads to, and the next piece is looked
 * up there. The free functions at the end work on lines and codes without a state machine.
 */
#include "controls/Tilakone.h"

#include <algorithm>
#include <span>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "platform/Interaction.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/RiviParseri.h"
#include "session/SkCliTalk.h"

namespace {

// Next state by state (rows 1..8) and piece kind (columns 1..15); 0 = the
// kind is not allowed there.
constexpr int32_t kTilat[8][15] = {
    {2, 3, 3, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 3, 2},
    {2, 3, 3, 2, 0, 0, 0, 0, 0, 0, 2, 2, 2, 3, 2},
    {0, 0, 0, 0, 0, 4, 5, 0, 0, 3, 3, 3, 3, 0, 0},
    {2, 3, 3, 2, 3, 0, 0, 0, 4, 0, 0, 0, 0, 3, 2},
    {6, 7, 7, 6, 7, 0, 0, 0, 5, 0, 0, 0, 0, 7, 6},
    {6, 7, 7, 6, 0, 0, 0, 0, 0, 0, 6, 6, 6, 7, 6},
    {0, 0, 0, 0, 0, 8, 0, 1, 0, 7, 7, 7, 7, 0, 0},
    {6, 7, 7, 6, 7, 0, 0, 0, 8, 0, 0, 0, 0, 7, 6},
};

// States 1 to 4 lie left of a comparison and 5 to 8 right of it. A constant, a comparison and a
// constant (kinds 5, 7, 5) go 1, 3, 5, 7, and AND or OR (kind 8) leads from 7 back to 1. A state
// or kind out of range gives 0, the same as a forbidden piece.
int32_t SeuraavaTila(int32_t Tila, int32_t Laji) {
  if (Tila < 1 || Tila > 8 || Laji < 1 || Laji > 15) return 0;
  return kTilat[Tila - 1][Laji - 1];
}

const QString kError = QStringLiteral("ERROR");

TKenttaMaaritys* KentanMaaritys(TKanta* Kanta, int32_t Numero) {
  TSelkarKentat* k = SelkarKentat();
  return k && Kanta ? k->Kentta(Kanta, Numero) : nullptr;
}

TKenttaMaaritys* FunktionMaaritys(TKanta* Kanta, int32_t Numero) {
  TSelkarKentat* k = SelkarKentat();
  return k && Kanta ? k->Funktio(Kanta, Numero) : nullptr;
}

// Unlike the field and function lookups, this hands the caller an object to own and asks the
// catalogue even when Kanta is null.
std::unique_ptr<TVakioMaaritys> VakionMaaritys(TKanta* Kanta, int32_t Numero, int32_t Kieli) {
  TSelkarKentat* k = SelkarKentat();
  return k ? k->Vakio(Kanta, Numero, Kieli) : nullptr;
}

// Merkit is a set of single characters, not a prefix: "JTAO" matches a text that starts with any
// one of the four.
bool AlkaaJollain(const QString& S, const char* Merkit) {
  if (S.isEmpty()) return false;
  const QChar c = S.front();
  for (const char* m = Merkit; *m; ++m)
    if (c == QLatin1Char(*m)) return true;
  return false;
}

// "X..." or "^X...".
bool OnViittaus(const QString& Pala, QChar Kirjain) {
  return Pala.startsWith(Kirjain) || (Pala.size() >= 2 && Pala.at(0) == QLatin1Char('^') && Pala.at(1) == Kirjain);
}

// The type of a constant field by its number; the piece's own table.
int32_t VakionTyyppi(int32_t Numero) {
  switch (Numero) {
    case 1: case 5: case 6: case 8: case 18:
      return 1;
    case 2: case 9: case 10: case 17: case 19:
      return 4;
    case 7:
      return 7;
    case 11: case 12: case 13: case 14: case 22:
      return 0;
    case 15: case 16: case 40: case 100:
      return -1;
    default:
      return Numero >= 23 && Numero <= 34 ? 1 : -100;
  }
}

// Fixed texts of a parameter by its value; the entry of value 0 stands for
// any other value.
struct TKiinteaTeksti {
  int32_t Arvo;
  int32_t Id;
  const char* Teksti;
};
const TKiinteaTeksti kLaskentatavat[] = {{2, 5951, "Geometrinen"},
                                         {3, 251, "Painotettu"},
                                         {4, 250, "Opintoviikoin painotettu"},
                                         {5, 249, "Opintopistein painotettu"},
                                         {6, 10142, "Osaamispistein painotettu"},
                                         {0, 252, "Normaali"}};
const TKiinteaTeksti kLaajuustyypit[] = {{2, 9927, "Opintopisteet"},
                                         {3, 4586, "Tunnit"},
                                         {4, 9227, "TKI-pisteet"},
                                         {5, 9928, "Osaamispisteet"},
                                         {0, 224, "Opintoviikot"}};
const TKiinteaTeksti kPaikkamittarit[] = {{2, 11560, "Vapaat paikat"},
                                          {3, 11561, "Täyttöaste"},
                                          {4, 11562, "Täyttöasteprosentti"},
                                          {5, 11570, "Pääluku"},
                                          {6, 11613, "Alustavasti täytetyt paikat"},
                                          {0, 11559, "Täytetyt paikat"}};

// The first match wins, so the entry with value 0 has to be last in its table. In kLaskentatavat 3
// gives "Painotettu" and 7 falls through to "Normaali".
QString KiinteaTeksti(std::span<const TKiinteaTeksti> Tekstit, int32_t Arvo) {
  for (const TKiinteaTeksti& t : Tekstit)
    if (t.Arvo == Arvo || t.Arvo == 0) return LocText(t.Id, QString::fromUtf8(t.Teksti));
  return QString();
}

bool OnKenttaPala(const TTilakonepala* P) { return dynamic_cast<const TTKPKentta*>(P) != nullptr; }
bool OnFunktioPala(const TTilakonepala* P) { return dynamic_cast<const TTKPFunktio*>(P) != nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// Pieces

TTilakonepala::TTilakonepala(const QString& Tieto) : FTieto(Tieto) {}

// Code "K4" with row number 2 becomes "K4[2]", the form that ErotaRiviNro takes apart again.
QString TTilakonepala::Koodi() const {
  return FRiviNro > 0 ? FTieto + QStringLiteral("[%1]").arg(FRiviNro) : FTieto;
}

QString TTilakonepala::Text() const { return FTieto; }

int32_t TTilakonepala::KenttaTyyppi() const {
  switch (Tyyppi()) {
    case 2:
      if (TKenttaMaaritys* m = KentanMaaritys(FKanta, FKenttaNumero)) return m->Tyyppi();
      return -100;
    case 3:
      if (TKenttaMaaritys* m = FunktionMaaritys(FKanta, FKenttaNumero)) return m->Tyyppi();
      return -100;
    case 14:
      return VakionTyyppi(FKenttaNumero);
    default:
      return -100;
  }
}

QByteArray TTKPKentta::RolString() const {
  // Row number 10002 asks for the number of rows, not for a value of the field.
  if (FRiviNro == 10002) return QByteArray();
  TKenttaMaaritys* m = KentanMaaritys(FKanta, FKenttaNumero);
  if (!m || m->Tyyppi() == 53) return QByteArray();
  return m->LocaleRolString(-1);
}

QString TTKPKentta::Text() const {
  TKenttaMaaritys* m = KentanMaaritys(FKanta, FKenttaNumero);
  if (!m) return kError;
  QString s = m->LocaleNimi(FKieli);
  // The letter is first in a plain code such as "L12" and second after a link, as in "^L12", so
  // both places are checked.
  auto kohdassa = [this](QChar c) {
    return (!FTieto.isEmpty() && FTieto.at(0) == c) || (FTieto.size() >= 2 && FTieto.at(1) == c);
  };
  if (kohdassa(QLatin1Char('L')))
    s += LocText(5997, QStringLiteral(" kieli huomioiden"), FKieli);
  else if (kohdassa(QLatin1Char('N')))
    s += QStringLiteral(" (raw)");
  return LisaaRiviNroTeksti(s, FRiviNro);
}

QString TTKPLinkki::Text() const { return TTKPKentta::Text() + QStringLiteral("->"); }

QByteArray TTKPFunktio::RolString() const {
  TKenttaMaaritys* m = FunktionMaaritys(FKanta, FKenttaNumero);
  return m ? m->LocaleRolString(-1) : QByteArray();
}

QString TTKPFunktio::Text() const {
  TKenttaMaaritys* m = FunktionMaaritys(FKanta, FKenttaNumero);
  return m ? LisaaRiviNroTeksti(m->LocaleNimi(FKieli), FRiviNro) : kError;
}

// Constants between percent signs lose the signs and the letter after the first one: "%D1.2.2020%"
// shows as "1.2.2020". This holds for the letters D, S, M and B; others are shown whole. The two B
// values with a text of their own must be tested before the general cut.
QString TTKPVakio::Text() const {
  const qsizetype n = FTieto.size();
  if (n >= 2 && FTieto.front() == QLatin1Char('%') && FTieto.back() == QLatin1Char('%')) {
    const QChar toinen = FTieto.at(1);
    if (toinen != QLatin1Char('D') && toinen != QLatin1Char('S') && toinen != QLatin1Char('M') &&
        toinen != QLatin1Char('B'))
      return FTieto;
    if (FTieto == QLatin1String("%B1%")) return LocText(70, QStringLiteral("Kyllä"), FKieli);
    if (FTieto == QLatin1String("%B0%")) return LocText(105, QStringLiteral("Ei"), FKieli);
    return n >= 3 ? FTieto.mid(2, n - 3) : QString();
  }
  if (FTieto == QLatin1String("\"#13#10\"")) return LocText(7558, QStringLiteral("(rivinvaihto)"), FKieli);
  return FTieto;
}

// Subtraction is written "_" in a line because a piece starting with "-" is read as a constant.
QString TTKPLasku::Text() const { return FTieto == QLatin1String("_") ? QStringLiteral("-") : FTieto; }

QString TTKPAndOr::Text() const {
  QString s = FTieto;
  s.replace(QLatin1String("AND"), LocText(6003, QStringLiteral("JA"), FKieli));
  s.replace(QLatin1String("OR"), LocText(6002, QStringLiteral("TAI"), FKieli));
  return s;
}

QString TTKPParametri::Koodi() const { return QLatin1Char('{') + FTieto + QLatin1Char('}'); }

QString TTKPParametri::Text() const {
  if (ParamTyyppi.isEmpty()) return QStringLiteral("\"\"");
  return ParametrinTeksti(ParamTyyppi, FTieto);
}

QString TTKPParametri::AliriviTekstina(const QString& Arvo) const {
  QString s = Arvo;
  if (s.startsWith(QLatin1Char('{'))) s = s.mid(1, s.size() - 2);
  return s.isEmpty() ? QString() : KannanHakuriviAsText(FKanta, s, -1);
}

// Turns a parameter's value into readable text by its type, which is one letter or a group in
// angle brackets. Percent constants are unwrapped first whatever the type: "%D5%" gives "5". For
// the letters that name a card, a positive number is looked up on the server and anything else is
// read as a line of its own. If there is no connection, or the type is unknown, the value comes
// back as it is.
QString TTKPParametri::ParametrinTeksti(const QString& Tyyppi, const QString& Arvo) const {
  if (Arvo.isEmpty()) return QString();
  if (Arvo.startsWith(QLatin1Char('%')))
    return Arvo.endsWith(QLatin1Char('%')) && Arvo.size() >= 3 ? Arvo.mid(2, Arvo.size() - 3) : Arvo.mid(2);
  bool onLuku = false;
  const int32_t luku = Arvo.trimmed().toInt(&onLuku);
  // A card of the register, its text asked from the registry server.
  auto kortinTeksti = [&](const char* Kanta, const char* Lauseke) {
    TVuDerovuTalk* talk = SelkarTalk();
    if (!talk) return Arvo;
    return talk->GetWithParseri(QString::fromLatin1(Kanta), QString::fromLatin1(Lauseke), luku, nullptr, 0);
  };
  if (Tyyppi.size() == 1) {
    const char t = Tyyppi.at(0).unicode() < 128 ? static_cast<char>(Tyyppi.at(0).unicode()) : '\0';
    switch (t) {
      case 'K': case 'T': case 'O': case 'M': case 'A': case 'S': case 'R': case 'F': case 'C': {
        if (!onLuku || luku < 1) return AliriviTekstina(Arvo);
        switch (t) {
          case 'K': {
            // The code, or the name when the course has no code.
            const QString v = kortinTeksti("Kurssit", "K3+\"@^@\"+K4");
            // The reply holds code and name around the separator: "AB1@^@Name" gives "AB1", and
            // "@^@Name", with an empty code, gives "Name".
            const QString erotin = QStringLiteral("@^@");
            return v.startsWith(erotin) ? v.mid(erotin.size()) : v.section(erotin, 0, 0);
          }
          case 'T': return kortinTeksti("KurType", "L2");
          case 'O': return kortinTeksti("OppHenk", "K2&K3").trimmed();
          case 'M': return kortinTeksti("Keskiarvot", "L2");
          case 'A': return kortinTeksti("Arvosana", "K7^L2&L2").trimmed();
          case 'S': return kortinTeksti("opptyyppi", "L2");
          case 'R': return kortinTeksti("polostatus", "L2&L3").trimmed();
          case 'F': return kortinTeksti("rahoitus", "L2&L3").trimmed();
          default: return kortinTeksti("kouluntiedot", "K2").trimmed();
        }
      }
      case 'P':
        if (!onLuku || luku < 1) return AliriviTekstina(Arvo);
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), static_cast<TDateTime>(luku));
      case 'L': case 'Y': case 'B': {
        if (!onLuku || luku == 0) return AliriviTekstina(Arvo);
        if (t == 'L') return KiinteaTeksti(kLaskentatavat, luku);
        return KiinteaTeksti(t == 'Y' ? std::span<const TKiinteaTeksti>(kLaajuustyypit) : kPaikkamittarit, luku);
      }
      case 'V':
        return onLuku && luku != 0 ? Arvo : KannanHakuriviAsText(FKanta, Arvo, -1);
      case 'X': case 'Z':
        if (Arvo.startsWith(QLatin1Char('"'))) return Arvo.mid(1, Arvo.size() - 2);
        return KannanHakuriviAsText(FKanta, Arvo, -1);
      default:
        return Arvo;
    }
  }
  if (Tyyppi.startsWith(QLatin1Char('<'))) {
    if (!onLuku || luku < 1) return Arvo;
    // A group names the register and the expression to ask for: "<Kurssit,k4>" asks Kurssit for
    // "K4", and "<Kurssit>" alone falls back to "K2".
    QString sisus = Tyyppi.mid(1);
    if (sisus.endsWith(QLatin1Char('>'))) sisus.chop(1);
    const qsizetype pilkku = sisus.indexOf(QLatin1Char(','));
    const QString kanta = pilkku < 0 ? sisus : sisus.left(pilkku);
    QString lauseke = pilkku < 0 ? QString() : sisus.mid(pilkku + 1).toUpper();
    if (lauseke.isEmpty()) lauseke = QStringLiteral("K2");
    TVuDerovuTalk* talk = SelkarTalk();
    return talk ? talk->GetWithParseri(kanta, lauseke, luku, nullptr, 0).trimmed() : Arvo;
  }
  return Arvo;
}

QString TTKPFunSulkuKiinni::Text() const { return FLinkKanta ? FTieto + QStringLiteral("->") : FTieto; }

QByteArray TTKPVakioKentta::RolString() const {
  std::unique_ptr<TVakioMaaritys> m = VakionMaaritys(FKanta, FKenttaNumero, -1);
  return m ? m->LocaleRolString(-1) : QByteArray();
}

QString TTKPVakioKentta::Text() const {
  std::unique_ptr<TVakioMaaritys> m = VakionMaaritys(FKanta, FKenttaNumero, FKieli);
  // A number the catalogue does not know comes back nameless.
  if (!m || m->Nimi().isEmpty()) return kError;
  return LisaaRiviNroTeksti(m->Nimi(), FRiviNro);
}

QString TTKPVakioLinkki::Text() const { return TTKPVakioKentta::Text() + QStringLiteral("->"); }

// ---------------------------------------------------------------------------
// The state machine

TTilakone::TTilakone() = default;

// Drops the pieces directly and not through Clear, so the row control gets no calls during
// destruction.
TTilakone::~TTilakone() {
  FRiviControl = nullptr;
  FPalat.clear();
}

// The counters are reset first because Add reads brackets and constants differently inside a
// function. Each piece is tried as a reference, then as a comparison, then as AND or OR, and last
// as arithmetic, bracket or constant; one that none of them takes is left out.
void TTilakone::SetHakurivi(const QString& Value) {
  FunSulkuja = 0;
  FunParamCount = 0;
  FParamSulkuja = 0;
  QString param;
  Clear();
  // While parsing, the state is not replayed piece by piece: a replay that
  // failed would move the cursor and the rest of the line would land there.
  FJasennys = true;
  TRiviParseri p;
  p.SetHakurivi(Value);
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    if (pala.startsWith(QLatin1Char('{'))) {
      ++FParamSulkuja;
    } else if (FParamSulkuja >= 1) {
      if (pala == QLatin1String("}")) {
        pala.clear();
        --FParamSulkuja;
      }
      // Pieces between braces are joined into one parameter, and the braces themselves are not
      // collected. "{", "K2", "=", "1", "}" adds the parameter "K2=1" when the closing brace
      // brings the level back to 0.
      if (FParamSulkuja > 0) {
        param += pala;
      } else {
        ++FunParamCount;
        AddParametri(FunParamCount, param);
        param.clear();
      }
    } else if (!LisaaViittaus(pala)) {
      if (AlkaaJollain(pala, "<>="))
        Add(pala, 7);
      else if (AlkaaJollain(pala, "JTAO"))
        Add(QLatin1Char(' ') + pala + QLatin1Char(' '), 8);
      else
        LisaaLaskuTaiVakio(pala, true);
    }
  }
  FJasennys = false;
  // The row is refreshed directly, not by UpdateRivi, which could move the cursor. The replay
  // below then sets FTila, and its failure is ignored on purpose of the cursor: it stays at the
  // end even if the line is not allowed.
  FKursori = Count();
  if (FRiviControl) {
    FRiviControl->SetKursori(FKursori);
    FRiviControl->PaivitaRivi();
  }
  int32_t virhe = 0;
  Toista(FKursori, virhe);
}

// Values outside 0 to Count() are ignored. With a row control the cursor may end up further left
// than asked, because UpdateRivi replays the line and stops before the first piece that is not
// allowed.
void TTilakone::SetKursori(int32_t Value) {
  if (Value < 0 || Value > Count()) return;
  FKursori = Value;
  if (FRiviControl) FRiviControl->SetKursori(Value);
  UpdateRivi();
}

// Register in which the next piece is looked up: the target of the link just before the cursor, or
// else the line's own register.
TKanta* TTilakone::GetNykKanta() const {
  TTilakonepala* ed = GetEdPala();
  return ed && ed->LinkKanta() ? ed->LinkKanta() : FKanta;
}

bool TTilakone::OnkoLinkki() const {
  TTilakonepala* ed = GetEdPala();
  return ed && ed->LinkKanta();
}

// Inserts at the cursor and takes ownership. The cursor has to move past the new piece before
// UpdateRivi, so that the replay covers the piece and can reject it. The row control gets the
// comma before the text, in the order they are read.
void TTilakone::Lisaa(std::unique_ptr<TTilakonepala> Pala, bool Pilkku) {
  TTilakonepala* p = Pala.get();
  FPalat.insert(FPalat.begin() + FKursori, std::move(Pala));
  if (Pilkku) LisaaRivillePilkku();
  LisaaRiville(p);
  ++FKursori;
  UpdateRivi();
}

void TTilakone::LisaaRiville(TTilakonepala* Pala) {
  if (FRiviControl) FRiviControl->Add(Pala->Text());
}

void TTilakone::LisaaRivillePilkku() {
  if (FRiviControl) FRiviControl->AddPilkku();
}

// Inside a function, round brackets become the function's own kinds (9 to 12, 10 to 13) and a
// constant becomes its next parameter. The closing bracket lowers FunSulkuja, which LisaaViittaus
// raised when it met the function.
void TTilakone::Add(const QString& Tieto, int32_t Tyyppi) {
  if (FunSulkuja > 0) {
    if (Tyyppi == 9) {
      Tyyppi = 12;
    } else if (Tyyppi == 10) {
      Tyyppi = 13;
      --FunSulkuja;
    } else if (Tyyppi == 5) {
      ++FunParamCount;
      AddParametri(FunParamCount, Tieto);
      return;
    }
  }
  std::unique_ptr<TTilakonepala> p;
  switch (Tyyppi) {
    case 5: p = std::make_unique<TTKPVakio>(Tieto); break;
    case 6: p = std::make_unique<TTKPLasku>(Tieto); break;
    case 7: p = std::make_unique<TTKPVertailu>(Tieto); break;
    case 8: p = std::make_unique<TTKPAndOr>(Tieto); break;
    case 9: p = std::make_unique<TTKPSulkuAuki>(QStringLiteral("(")); break;
    case 10: p = std::make_unique<TTKPSulkuKiinni>(Tieto); break;
    case 12: p = std::make_unique<TTKPFunSulkuAuki>(QStringLiteral("(")); break;
    case 13: p = std::make_unique<TTKPFunSulkuKiinni>(Tieto); break;
    default: return;
  }
  TKanta* nyk = GetNykKanta();
  p->SetKanta(nyk);
  if (Tyyppi == 12 || Tyyppi == 13) {
    p->SetKieli(FKieli);
    // The brackets carry the function's link along, so that a piece after the closing one is still
    // looked up in the linked register. It is null only when the line is in its own register and
    // the function has no link.
    TKanta* linkki = nyk;
    TTilakonepala* funktio = GetNykFunktio();
    if (nyk == FKanta && (!funktio || !funktio->LinkKanta())) linkki = nullptr;
    p->SetLinkKanta(linkki);
  }
  Lisaa(std::move(p));
}

template <class TLinkkiPala, class TPala>
void TTilakone::LisaaViittausPala(const QString& Koodi, TKanta* Kanta, TKanta* Linkki, int32_t Numero,
                                  int32_t RiviNro) {
  std::unique_ptr<TTilakonepala> p;
  if (Linkki)
    p = std::make_unique<TLinkkiPala>(Koodi);
  else
    p = std::make_unique<TPala>(Koodi);
  p->SetKanta(Kanta);
  p->SetLinkKanta(Linkki);
  p->SetKenttaNumero(Numero);
  p->SetRiviNro(RiviNro);
  Lisaa(std::move(p));
}

// A number the register does not know adds nothing. After a link the code gets "^", so field 2
// behind link K5 reads "K5^K2" in the line. The piece becomes a link itself only for types -1 and
// -2, with FFollowLinks on, and not when the row number asks for the row count.
void TTilakone::AddKentta(int32_t Numero, int32_t RiviNro, const QString& KoodiAlku) {
  TKanta* nyk = GetNykKanta();
  TKenttaMaaritys* m = KentanMaaritys(nyk, Numero);
  if (!m) return;
  const QString koodi = (OnkoLinkki() ? QStringLiteral("^") : QString()) + KoodiAlku + QString::number(m->Numero());
  TKanta* linkki = nullptr;
  if ((m->Tyyppi() == -1 || m->Tyyppi() == -2) && FFollowLinks && RiviNro != 10002) linkki = m->LinkKantaOsoite();
  LisaaViittausPala<TTKPLinkki, TTKPKentta>(koodi, nyk, linkki, Numero, RiviNro);
}

void TTilakone::AddFunktio(int32_t Numero, int32_t RiviNro) {
  TKanta* nyk = GetNykKanta();
  TKenttaMaaritys* m = FunktionMaaritys(nyk, Numero);
  if (!m) return;
  const QString koodi = (OnkoLinkki() ? QStringLiteral("^F") : QStringLiteral("F")) + QString::number(m->Numero());
  TKanta* linkki = RiviNro != 10002 ? m->LinkKantaOsoite() : nullptr;
  LisaaViittausPala<TTKPLinkkiFunktio, TTKPFunktio>(koodi, nyk, linkki, Numero, RiviNro);
}

// In contrast to fields and functions, an unknown constant is still added; its text then shows as
// an error.
void TTilakone::AddVakio(int32_t Numero, int32_t RiviNro) {
  TKanta* nyk = GetNykKanta();
  std::unique_ptr<TVakioMaaritys> m = VakionMaaritys(nyk, Numero, -1);
  const QString koodi = (OnkoLinkki() ? QStringLiteral("^V") : QStringLiteral("V")) + QString::number(Numero);
  TKanta* linkki = m ? m->LinkKantaOsoite() : nullptr;
  LisaaViittausPala<TTKPVakioLinkki, TTKPVakioKentta>(koodi, nyk, linkki, Numero, RiviNro);
}

// Belongs to the nearest function before the cursor and is dropped if there is none. Mones counts
// from 1 and selects the type from the function's parameter list. The comma depends on
// FunParamCount, so callers raise that before they call.
void TTilakone::AddParametri(int32_t Mones, const QString& Tieto) {
  TTilakonepala* funktio = GetNykFunktio();
  if (!funktio) return;
  auto p = std::make_unique<TTKPParametri>(Tieto);
  p->SetKanta(FKanta);
  p->SetLinkKanta(funktio->LinkKanta() == FKanta ? nullptr : funktio->LinkKanta());
  TKenttaMaaritys* m = FunktionMaaritys(funktio->Kanta(), funktio->KenttaNumero());
  p->ParamTyyppi = GetParamTyyppi(Mones, m ? m->Parametrit() : QString());
  Lisaa(std::move(p), FunParamCount > 1);
}

void TTilakone::AddParametrit(const QStringList& Params) {
  FunParamCount = 0;
  for (const QString& p : Params) {
    ++FunParamCount;
    AddParametri(FunParamCount, p);
  }
}

// Takes a copy, since ErotaRiviNro cuts the row number off it; KoodinNumero would fail on the rest
// otherwise. "^K4[2]" becomes field 4 with row 2. True means the piece was recognised as a
// reference, even if its number was unknown and nothing was added.
bool TTilakone::LisaaViittaus(QString Pala) {
  QString alku;
  if (OnViittaus(Pala, QLatin1Char('V'))) {
    const int32_t rivi = ErotaRiviNro(Pala);
    AddVakio(KoodinNumero(Pala), rivi);
  } else if (OnViittaus(Pala, QLatin1Char('F'))) {
    const int32_t rivi = ErotaRiviNro(Pala);
    AddFunktio(KoodinNumero(Pala), rivi);
    // Only the outermost function restarts the parameter count.
    if (FunSulkuja++ == 0) FunParamCount = 0;
  } else if (OnViittaus(Pala, QLatin1Char('L'))) {
    alku = QStringLiteral("L");
  } else if (OnViittaus(Pala, QLatin1Char('N'))) {
    alku = QStringLiteral("N");
  } else if (Pala.startsWith(QLatin1Char('K')) || Pala.startsWith(QLatin1Char('^'))) {
    alku = QStringLiteral("K");
  } else {
    return false;
  }
  if (!alku.isEmpty()) {
    const int32_t rivi = ErotaRiviNro(Pala);
    AddKentta(KoodinNumero(Pala), rivi, alku);
  }
  return true;
}

// The cross reference form with "@" is accepted only when the caller allows it: SetHakurivi does,
// AddSumma does not.
void TTilakone::LisaaLaskuTaiVakio(const QString& Pala, bool Ristiviittaus) {
  if (Pala.size() == 1 && AlkaaJollain(Pala, "+_*/&"))
    Add(Pala, 6);
  else if (Pala == QLatin1String("("))
    Add(Pala, 9);
  else if (Pala == QLatin1String(")"))
    Add(Pala, 10);
  else if (AlkaaJollain(Pala, "\"%-0123456789.") || (Ristiviittaus && Pala.startsWith(QLatin1Char('@'))))
    Add(Pala, 5);
}

// Expands a sum field into the pieces of its own search line. With a link field given, each
// further reference needs the link again: for link 5 and "K2+K3" the caller has added K5, and the
// pieces then read "K5^K2+K5^K3". An unknown sum leaves the line and the counters untouched.
void TTilakone::AddSumma(int32_t Numero, TKanta* LknKanta, int32_t LnkKnt, int32_t LnkRiviNro) {
  TSelkarKentat* kentat = SelkarKentat();
  TSafeObjectList* summat = kentat ? kentat->Summat(LknKanta ? LknKanta : FKanta) : nullptr;
  if (!summat) return;
  TSummaKentta* summa = nullptr;
  for (int i = 0; i < summat->Count() && !summa; ++i) {
    auto* s = dynamic_cast<TSummaKentta*>(summat->Items(i));
    if (s && s->Numero() == Numero) summa = s;
  }
  if (!summa) return;
  FunSulkuja = 0;
  FunParamCount = 0;
  QString koodi = summa->HakuKoodi();
  if (koodi.startsWith(QLatin1Char('-')) || koodi.startsWith(QLatin1Char('*'))) koodi.remove(0, 1);
  TRiviParseri p;
  p.SetHakurivi(koodi);
  bool eka = true;
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    if (LnkKnt > 0 && AlkaaJollain(pala, "FKLNV")) {
      // The caller has put the link before the first reference already.
      if (!eka) AddKentta(LnkKnt, LnkRiviNro, QStringLiteral("K"));
      eka = false;
    }
    if (!LisaaViittaus(pala)) LisaaLaskuTaiVakio(pala, false);
  }
}

void TTilakone::AddRistiviittaus(int32_t Col, int32_t Row) {
  auto p = std::make_unique<TTKPRistiviittaus>(QStringLiteral("@[%1,%2]").arg(Col).arg(Row));
  p->SetKanta(GetNykKanta());
  Lisaa(std::move(p));
}

// Removes the piece before the cursor. Pieces of a function go together: from one with number 0
// the deletion goes on to the left while function pieces follow, and it stops after one that has a
// number, the function itself. Each step also deletes one entry from the row control.
void TTilakone::Delete() {
  if (FKursori == 0) return;
  --FKursori;
  std::unique_ptr<TTilakonepala> p = std::move(FPalat[static_cast<size_t>(FKursori)]);
  FPalat.erase(FPalat.begin() + FKursori);
  if (p->FunktioPala()) {
    const int32_t numero = p->KenttaNumero();
    p.reset();
    if (FKursori > 0 && FPalat[static_cast<size_t>(FKursori - 1)]->FunktioPala() && numero == 0) Delete();
  }
  p.reset();
  if (FRiviControl) FRiviControl->Delete();
  UpdateRivi();
}

// The row control's cursor goes to the end first, because pieces are taken off from the end and it
// deletes one entry for each.
void TTilakone::Clear() {
  if (FRiviControl) FRiviControl->SetKursori(Count());
  while (!FPalat.empty()) {
    FPalat.pop_back();
    if (FRiviControl) FRiviControl->Delete();
  }
  SetKursori(0);
  FTila = 1;
  UpdateRivi();
}

// Passes over a function as a whole: the move repeats while both the piece just passed and the
// next one to the left belong to a function.
void TTilakone::MoveLeft() {
  if (FKursori <= 0) return;
  TTilakonepala* ohitettu = Pala(FKursori - 1);
  SetKursori(FKursori - 1);
  if (ohitettu->FunktioPala() && FKursori > 0 && Pala(FKursori - 1)->FunktioPala()) MoveLeft();
}

void TTilakone::MoveRight() {
  if (FKursori >= Count()) return;
  TTilakonepala* ohitettu = Pala(FKursori);
  const int32_t ennen = FKursori;
  SetKursori(FKursori + 1);
  // SetKursori may put the cursor back if the piece is not allowed. Without the comparison with
  // ennen the call would then repeat itself on the same piece without end.
  if (FKursori != ennen && ohitettu->FunktioPala() && FKursori < Count() && Pala(FKursori)->FunktioPala())
    MoveRight();
}

void TTilakone::MoveFirst() {
  if (FKursori != 0) SetKursori(0);
}

void TTilakone::MoveLast() {
  if (FKursori != Count()) SetKursori(Count());
}

// Replays the first Asti pieces from state 1. At a piece that is not allowed, Virhe gets its index
// and FTila keeps the state before it; on success Virhe is left alone.
bool TTilakone::Toista(int32_t Asti, int32_t& Virhe) {
  FTila = 1;
  for (int32_t i = 0; i < Asti && i < Count(); ++i) {
    const int32_t seuraava = SeuraavaTila(FTila, Pala(i)->Tyyppi());
    if (seuraava == 0) {
      Virhe = i;
      return false;
    }
    FTila = seuraava;
  }
  return true;
}

// If piece 2 is not allowed and the cursor is at 4, the cursor goes to 2; the replay of pieces 0
// and 1 then succeeds, so the nested calls end there.
bool TTilakone::UpdateTila() {
  int32_t virhe = 0;
  if (Toista(FKursori, virhe)) return true;
  SetKursori(virhe);
  return false;
}

void TTilakone::UpdateRivi() {
  if (!FRiviControl || FJasennys) return;
  FRiviControl->PaivitaRivi();
  UpdateTila();
}

bool TTilakone::TilaSallittu(int32_t Tyyppi) const { return SeuraavaTila(FTila, Tyyppi) > 0; }

// An empty line passes. The cursor goes to the end for the check and returns only if the line is
// accepted; otherwise it stays at the place that needs attention, with a beep unless Silent is
// set.
bool TTilakone::TarkistaRivi(THakuRuutuTyypit Tyyppi, bool Silent) {
  const int32_t vanha = FKursori;
  FKursori = Count();
  bool ok = true;
  if (Count() > 0) {
    if (UpdateTila()) {
      // A line is complete if the right kind could follow it. For Iso that is AND or OR, allowed
      // only in state 7, after a whole comparison; otherwise it is a comparison, allowed only in
      // state 3, after a whole operand. A line ending in "+" is in state 4 or 8 and fails both.
      ok = TilaSallittu(Tyyppi == Iso ? 8 : 7);
      // The cursor stays at the end of an incomplete line, the control's too.
      if (!ok && FRiviControl) FRiviControl->SetKursori(FKursori);
    } else {
      ok = false;
    }
  }
  if (ok)
    SetKursori(vanha);
  else if (!Silent)
    MessageBeep(0);
  return ok;
}

// Needed beside TarkistaRivi because the states do not count how many brackets are open.
bool TTilakone::TarkistaSulut() const { return HakurivinSulutTasapainossa(GetHakurivi()); }

// Parameters are stored without commas, so one is put between two neighbours: "{1}" and "{2}" give
// "{1},{2}".
QString TTilakone::GetHakurivi() const {
  QString r;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0 && Pala(i)->Tyyppi() == 11 && Pala(i - 1)->Tyyppi() == 11) r += QLatin1Char(',');
    r += Pala(i)->Koodi();
  }
  return r;
}

QString TTilakone::HakuriviAsText() const {
  QString r;
  for (int32_t i = 0; i < Count(); ++i) {
    TTilakonepala* p = Pala(i);
    p->SetKieli(FKieli);
    if (i > 0 && p->Tyyppi() == 11 && Pala(i - 1)->Tyyppi() == 11) r += QLatin1Char(',');
    r += p->Text();
  }
  return r;
}

bool TTilakone::IsHaku() const {
  for (const auto& p : FPalat)
    if (p->Tyyppi() == 7) return true;
  return false;
}

bool TTilakone::SisFunktio() const {
  for (const auto& p : FPalat)
    if (p->Tyyppi() == 3 || p->Tyyppi() == 4) return true;
  return false;
}

bool TTilakone::SisLasku() const {
  for (const auto& p : FPalat)
    if (p->Tyyppi() == 6) return true;
  return false;
}

TTilakonepala* TTilakone::GetEdPala() const { return FKursori > 0 && FKursori <= Count() ? Pala(FKursori - 1) : nullptr; }

TTilakonepala* TTilakone::GetNykPala() const { return FKursori >= 0 && FKursori < Count() ? Pala(FKursori) : nullptr; }

// Goes by position alone: the nearest function to the left counts, whether or not its closing
// bracket has been passed.
TTilakonepala* TTilakone::GetNykFunktio() const {
  for (int32_t i = std::min(FKursori, Count()) - 1; i >= 0; --i)
    if (Pala(i)->Tyyppi() == 3 || Pala(i)->Tyyppi() == 4) return Pala(i);
  return nullptr;
}

// Looks left from the cursor for the nearest comparison and returns the field or function just
// before it. Parameters and function brackets (kinds 11 to 13) are stepped over, so a function
// with arguments is found by its name piece. A constant or anything else in that place gives null.
TTilakonepala* TTilakone::VertailunOperandi() const {
  bool vertailuOhi = false;
  for (int32_t i = std::min(FKursori, Count()) - 1; i >= 0; --i) {
    TTilakonepala* p = Pala(i);
    if (!vertailuOhi) {
      vertailuOhi = p->Tyyppi() == 7;
      continue;
    }
    if (OnKenttaPala(p) || OnFunktioPala(p)) return p;
    const int32_t t = p->Tyyppi();
    if (t != 11 && t != 12 && t != 13) break;
  }
  return nullptr;
}

QByteArray TTilakone::GetNykRol() const {
  TTilakonepala* p = VertailunOperandi();
  return p ? p->RolString() : QByteArray();
}

int32_t TTilakone::GetNykRiviNro() const {
  TTilakonepala* p = VertailunOperandi();
  return p && OnKenttaPala(p) ? p->RiviNro() : 0;
}

QString TTilakone::GetNykStr() const {
  TTilakonepala* p = GetEdPala();
  if (!p || p->KenttaNumero() != 0 || p->FunktioPala()) return QString();
  const QString s = p->Text();
  return s.startsWith(QLatin1Char('"')) ? s.mid(1, s.size() - 2) : s;
}

// Walks left to the start, an AND or OR, or a "&", and lets each operand overwrite the result, so
// the leftmost one decides. In "K2=5" the constant first sets 0 and then the field sets its own
// type. Negative types change nothing.
int32_t TTilakone::GetKenttaTyyppi() const {
  int32_t tulos = 0;
  for (int32_t i = std::min(FKursori, Count()) - 1; i >= 0; --i) {
    TTilakonepala* p = Pala(i);
    if (p->Tyyppi() == 8 || (p->Tyyppi() == 6 && p->Tieto() == QLatin1String("&"))) break;
    if (OnKenttaPala(p) || OnFunktioPala(p)) {
      const int32_t t = p->KenttaTyyppi();
      if (t >= 0) tulos = t;
    } else if (dynamic_cast<TTKPRistiviittaus*>(p)) {
      tulos = 1;
    } else if (dynamic_cast<TTKPVakio*>(p)) {
      tulos = 0;
    }
  }
  return tulos;
}

// A group in angle brackets counts as one type: in "K<Kurssit,K4>P" the second is "<Kurssit,K4>"
// and the third "P". A number past the end gives an empty string.
QString TTilakone::GetParamTyyppi(int32_t Mones, const QString& Params) {
  if (Mones < 1) return QString();
  int32_t n = 0;
  const bool ryhmat = Params.contains(QLatin1Char('<'));
  for (qsizetype i = 0; i < Params.size();) {
    qsizetype loppu = i + 1;
    if (ryhmat && Params.at(i) == QLatin1Char('<')) {
      const qsizetype k = Params.indexOf(QLatin1Char('>'), i);
      loppu = k < 0 ? Params.size() : k + 1;
    }
    if (++n == Mones) return Params.mid(i, loppu - i);
    i = loppu;
  }
  return QString();
}

// ---------------------------------------------------------------------------
// Routines on lines

int32_t ErotaRiviNro(QString& Token) {
  // "K4[2]" returns 2 and leaves "K4" in Token. Brackets without a valid number are removed too,
  // and give 0.
  const qsizetype a = Token.indexOf(QLatin1Char('['));
  const qsizetype b = Token.indexOf(QLatin1Char(']'));
  if (a < 0 || b < 0 || b < a) return 0;
  bool ok = false;
  const int32_t n = Token.mid(a + 1, b - a - 1).toInt(&ok);
  Token.remove(a, b - a + 1);
  return ok ? n : 0;
}

// Reads from the first digit to the end: "^K12" gives 12. Anything after the digits, such as a row
// number still in place, makes it -1.
int32_t KoodinNumero(const QString& Token) {
  qsizetype i = 0;
  while (i < Token.size() && !Token.at(i).isDigit()) ++i;
  bool ok = false;
  const int32_t n = Token.mid(i).toInt(&ok);
  return ok ? n : -1;
}

QString RiviNroTeksti(int32_t RiviNro) {
  if (RiviNro <= 0) return QString();
  switch (RiviNro) {
    case 10000: return QStringLiteral("[%1]").arg(LocText(4797, QStringLiteral("Viimeinen")));
    case 10001: return QStringLiteral("[%1]").arg(LocText(254, QStringLiteral("Summa")));
    case 10002: return QStringLiteral("[%1]").arg(LocText(5977, QStringLiteral("Rivilukumäärä")));
    case 20000: return QStringLiteral(")");
    case 20001: return QStringLiteral("(");
    default: return QStringLiteral("[%1]").arg(RiviNro);
  }
}

QString LisaaRiviNroTeksti(const QString& Nimi, int32_t RiviNro) {
  if (RiviNro <= 0) return Nimi;
  // The text for 20001 is an opening bracket and goes before the name; the others follow it, as in
  // "Nimi[3]".
  if (RiviNro == 20001) return RiviNroTeksti(RiviNro) + Nimi;
  return Nimi + RiviNroTeksti(RiviNro);
}

// With field 5, "K2=F3" becomes "K5^K2=K5^F3". A piece that starts with "^" already continues a
// link and gets no prefix.
QString LinkitaHakurivi(int32_t KenttaNro, const QString& Hakurivi) {
  const QString linkki = QStringLiteral("K%1^").arg(KenttaNro);
  QString r;
  TRiviParseri p;
  p.SetHakurivi(Hakurivi);
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    if (OnOhitettuMerkki(pala)) continue;
    r += AlkaaJollain(pala, "FKLNV") ? linkki + pala : pala;
  }
  return r;
}

// Of K pieces in direct succession only the first is taken, and a field that occurs again later is
// listed again.
QStringList KenttaViittaukset(const QString& Hakurivi) {
  QStringList r;
  bool edK = false;
  TRiviParseri p;
  p.SetHakurivi(Hakurivi);
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    const bool k = pala.startsWith(QLatin1Char('K'));
    if (k && !edK) r << pala;
    edK = k;
  }
  return r;
}

int32_t KenttaViittauksiaLkm(const QString& Hakurivi) { return static_cast<int32_t>(KenttaViittaukset(Hakurivi).size()); }
