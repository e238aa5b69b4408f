/*
 * Turns field definitions and their form layouts into positional byte records and back, picks
 * texts by language, and searches lists of definitions. A record has no tags or version, so each
 * writer and its reader must handle the same items in the same order, and a short record simply
 * ends early. Positions count from 1, which is why single bytes are fetched with pos - 1. Texts
 * are resolved on each call from the language given or the register list's, then from the locale
 * numbers, so a definition needs its register set before its texts are right. The list searches
 * share one lock and rely on the caller to say whether the numbers are in order.
 */
#include "record/kenttamaar.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "platform/CodePages.h"
#include "platform/Format.h"
#include "record/kanta.h"

namespace {

// Builds the layout that ChoiceTexts reads: a two-byte count, then each text packed with its
// length. The literals are decoded as UTF-8, so "Kyllä" keeps its last letter.
QByteArray ChoiceList(std::initializer_list<const char*> Items) {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(Items.size()));
  for (const char* s : Items) r.append(PackText16(QString::fromUtf8(s)));
  return r;
}

QString Ansi(const QByteArray& b) { return CodePageToUnicode(1252, b); }

// Writes the digit as a character, not a binary 0 or 1; the layout reader takes '1' as true and
// every other byte as false.
QByteArray FlagChar(bool v) { return QByteArray(1, v ? '1' : '0'); }

// Texts of a choice list, in order.
TStringArray ChoiceTexts(const QByteArray& List) {
  TStringArray r;
  // Without the two count bytes there is nothing to read, so an empty list gives no texts.
  if (List.size() < 2) return r;
  const int32_t n = RawToSmallInt(List);
  // The count fills positions 1 and 2. The loop also stops at the end of the bytes, so a list that
  // claims 5 texts but holds 3 gives 3, and callers must check the size of the result rather than
  // trust the count.
  int pos = 3;
  for (int32_t i = 0; i < n && pos <= List.size(); ++i) r.push_back(UnpackText16(List, pos));
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// TAluKentta

QByteArray TAluKentta::Build(bool WithGroups) const {
  // The order of these lines is the record format. SetMaaritys finds items by position, so a new
  // item can only go at the end, and must be added there in the same place.
  QByteArray r;
  r += IntToRaw(FLeft);
  r += IntToRaw(FTop);
  r += IntToRaw(FWidth);
  r += PackText16(FTyyppi);
  r += PackText16(FSivu);
  r += PackText16(FLinkMuoto);
  r += PackText16(FNimi);
  // Left-out groups are still written as an empty item; dropping the item would shift everything
  // after it.
  r += PackLen16(WithGroups ? FReadGroups : QByteArray());
  r += PackLen16(WithGroups ? FWriteGroups : QByteArray());
  r += FlagChar(FPakollinen);
  r += PackText16(FOletus);
  r += IntToRaw(FHeight);
  r += FlagChar(FKopioitavissa);
  // Has to fit in one digit: 12 is written as '9' and -1 as '0'.
  r += QByteArray(1, char('0' + std::clamp(FUniikki, 0, 9)));
  r += FlagChar(FSuositeltu);
  r += PackText16(FOhjeTeksti);
  r += FlagChar(FOletusHeti);
  r += PackText16(FHakuFilter);
  r += PackLen16(FPiiloRollit);
  r += FlagChar(FRivita);
  return r;
}

QByteArray TAluKentta::Maaritys() const { return Build(true); }
QByteArray TAluKentta::FileMaaritys() const { return Build(false); }

// Reads into the present object. An item beyond the end of a short record keeps the value it had,
// which is the default only in a new object.
void TAluKentta::SetMaaritys(const QByteArray& Value) {
  const int len = static_cast<int>(Value.size());
  // The three leading integers sit at fixed positions 1, 5 and 9, four bytes each, so the first
  // text starts at 13.
  int pos = 1;
  FLeft = ReadRawInt(Value, pos);
  pos = 5;
  FTop = ReadRawInt(Value, pos);
  pos = 9;
  FWidth = ReadRawInt(Value, pos);
  pos = 13;
  // Every item from here on is read only while the position is inside the
  // record; single characters and integers move the position even when not
  // read, so that nothing after them is read either.
  auto text = [&](QString& t) {
    if (pos <= len) t = UnpackText16(Value, pos);
  };
  auto bytes = [&](QByteArray& b) {
    if (pos <= len) b = UnpackLen16(Value, pos);
  };
  auto flag = [&](bool& f) {
    if (pos <= len) f = Value.at(pos - 1) == '1';
    ++pos;
  };
  text(FTyyppi);
  text(FSivu);
  text(FLinkMuoto);
  text(FNimi);
  bytes(FReadGroups);
  bytes(FWriteGroups);
  flag(FPakollinen);
  text(FOletus);
  if (pos <= len) {
    // Reads through a copy, so that the step below is exactly four bytes whether or not the height
    // was there.
    int p = pos;
    FHeight = ReadRawInt(Value, p);
  }
  pos += 4;
  flag(FKopioitavissa);
  if (pos <= len) {
    const char c = Value.at(pos - 1);
    FUniikki = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
  ++pos;
  flag(FSuositeltu);
  text(FOhjeTeksti);
  flag(FOletusHeti);
  text(FHakuFilter);
  bytes(FPiiloRollit);
  flag(FRivita);
}

// ---------------------------------------------------------------------------
// TCustomKenttaMaaritys

TCustomKenttaMaaritys::TCustomKenttaMaaritys() = default;
TCustomKenttaMaaritys::~TCustomKenttaMaaritys() = default;

// Languages are 1 Finnish, 2 Swedish and 3 English. A positive number is returned unchecked;
// Finnish is the answer when there is no register or the register has no list.
int32_t TCustomKenttaMaaritys::Kieli(int32_t Given) const {
  if (Given > 0) return Given;
  if (FKanta && FKanta->Owner()) return FKanta->Owner()->Kieli();
  return 1;
}

// Returns a reference to one of the three arguments, so they must outlive the result; the callers
// pass fields. An empty Swedish or English text falls back to Finnish, as does an unknown
// language: 3 with an empty En gives Fi, and so does 7.
const QString& TCustomKenttaMaaritys::Pick(int32_t Given, const QString& Fi, const QString& Sv,
                                           const QString& En) const {
  const int32_t k = Kieli(Given);
  if (k == 2 && !Sv.isEmpty()) return Sv;
  if (k == 3 && !En.isEmpty()) return En;
  return Fi;
}

// A number from the global locale wins over the one stored in the record; 0 there means no entry.
// The lookup key contains the register's name, so without a register only the stored number is
// used.
int32_t TCustomKenttaMaaritys::GetNimiLoc() const {
  if (TBaseLocale* loc = GlobalLocale(); loc && FKanta) {
    const int32_t n = loc->GetKenttaNimiLoc(FKanta->Nimi(), FNumero, FLaji);
    if (n != 0) return n;
  }
  return FNimiLoc;
}

int32_t TCustomKenttaMaaritys::GetAiheLoc() const {
  if (TBaseLocale* loc = GlobalLocale(); loc && FKanta) {
    const int32_t n = loc->GetKenttaAiheLoc(FKanta->Nimi(), FNumero, FLaji);
    if (n != 0) return n;
  }
  return FAiheLoc;
}

// Keeps the line-break markers. The text picked by language is handed to LocText along with the
// number, and is used alone when the number is 0 or less.
QString TCustomKenttaMaaritys::MoniRiviNimi() const {
  const QString& v = Pick(0, FNimi, FSvNimi, FEnNimi);
  const int32_t n = GetNimiLoc();
  return n > 0 ? LocText(n, v) : v;
}

QString TCustomKenttaMaaritys::Nimi() const {
  QString s = MoniRiviNimi();
  // The marker is two characters, a backslash and an n, not a real line feed. The replacement is
  // done on a copy, so the stored name keeps its markers.
  s.replace(QStringLiteral("\\n"), QStringLiteral(" "));
  return s;
}

void TCustomKenttaMaaritys::SetNimi(const QString& Value) {
  FNimi = Value;
  FYksiRiviNimi = QString(Value).replace(QStringLiteral("\\n"), QStringLiteral(" "));
}

QString TCustomKenttaMaaritys::LocaleNimi(int32_t Kieli) const {
  // No language (0 or below) is the register list's, as for the choices.
  const int32_t k = this->Kieli(Kieli);
  // An empty or other language falls back to the one-line name of the
  // user-interface language, without the line-break markers.
  QString v;
  // Unlike Pick, the last resort here is not always Finnish: asking for 2 when the Swedish name is
  // empty and the user's language is 3 gives the English name.
  if (k == 2 && !FSvNimi.isEmpty()) v = FSvNimi;
  else if (k == 3 && !FEnNimi.isEmpty()) v = FEnNimi;
  else v = Nimi();
  const int32_t n = GetNimiLoc();
  // Translated in the language asked for, not the user's: a Swedish
  // printout must not get the Finnish text of a numbered name.
  return n > 0 ? LocText(n, v, k) : v;
}

QString TCustomKenttaMaaritys::LocaleAihe() const {
  const QString& v = Pick(0, FAihe, FSvAihe, FEnAihe);
  const int32_t n = GetAiheLoc();
  return n > 0 ? LocText(n, v) : v;
}

QString TCustomKenttaMaaritys::LocaleKuvaus() const { return Pick(0, FKuvaus, FSvKuvaus, FEnKuvaus); }

// Only a list of no bytes falls back to Finnish. A list holding just a zero count is two bytes
// long and is returned as it is.
QByteArray TCustomKenttaMaaritys::LocaleRolString(int32_t Kieli) const {
  const int32_t k = this->Kieli(Kieli);
  if (k == 2 && !FSvRolString.isEmpty()) return FSvRolString;
  if (k == 3 && !FEnRolString.isEmpty()) return FEnRolString;
  return FRolString;
}

// The language is not defaulted here: 0 or less gives 0, the same as a language with no field of
// its own.
int32_t TCustomKenttaMaaritys::LocaleKenttaNumero(int32_t Kieli) const {
  return (Kieli >= 1 && Kieli <= 3) ? FLocaleKentat[Kieli - 1] : 0;
}

// Index counts from 1 and is checked twice, because FRolCount belongs to the Finnish list. With 4
// Finnish and 3 Swedish choices, index 4 in language 2 gives an empty text.
QString TCustomKenttaMaaritys::Rol(int32_t Index, int32_t Kieli) const {
  if (Index <= 0 || Index > FRolCount) return {};
  const TStringArray t = ChoiceTexts(LocaleRolString(Kieli));
  return Index <= static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(Index - 1)] : QString();
}

// Compares with the choices in the register list's language and returns the first match, counted
// from 1 as Rol expects, or 0 when none matches.
int32_t TCustomKenttaMaaritys::FindRol(const QString& RolTxt) const {
  const TStringArray t = ChoiceTexts(LocaleRolString(0));
  for (size_t i = 0; i < t.size(); ++i)
    if (CompareTextFi(t[i], RolTxt) == 0) return static_cast<int32_t>(i + 1);
  return 0;
}

// One character per choice: index 3 looks at offset 2. A choice beyond the end of the string
// counts as shown.
bool TCustomKenttaMaaritys::RolPiilotettuSS(int32_t Index) const {
  return Index >= 1 && Index <= FHiddenRolString.size() && FHiddenRolString.at(Index - 1) == '1';
}

// Empty lines are dropped and the numbering closes up: "A", "", "B" makes B choice 2. Only a CR LF
// pair separates lines. The result replaces the Finnish list alone.
void TCustomKenttaMaaritys::RolStringFromMemo(const QString& Memo) {
  TStringArray lines;
  for (const QString& l : Memo.split(QStringLiteral("\r\n")))
    if (!l.isEmpty()) lines.push_back(l);
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(lines.size()));
  for (const QString& l : lines) r += PackText16(l);
  SetRolString(r);
}

QString TCustomKenttaMaaritys::GetGDPRLuokitusAsText() const {
  switch (FGDPRLuokitus) {
    case 1: return LocText(12307, QStringLiteral("Henkilötieto"));
    case 2: return LocText(12308, QStringLiteral("Arkaluontoinen henkilötieto"));
    default: return LocText(12309, QStringLiteral("Yleinen"));
  }
}

// Keeps FRolCount in step with the list. Assigning FRolString directly would leave Rol checking
// against an old count.
void TCustomKenttaMaaritys::SetRolString(const QByteArray& v) {
  FRolString = v;
  FRolCount = v.size() >= 2 ? RawToSmallInt(v) : 0;
}

void TCustomKenttaMaaritys::SetLinkKanta(const QString& v) {
  FLinkKanta = v;
  if (FLinkMuoto.isEmpty()) FLinkMuoto = QStringLiteral("K2");
}

QString TCustomKenttaMaaritys::LinkMuoto() const { return Pick(0, FLinkMuoto, FSvLinkMuoto, FEnLinkMuoto); }

void TCustomKenttaMaaritys::SetLinkMuoto(const QString& v) {
  // Writes the slot of the current language, the one LinkMuoto looks at first; other languages
  // keep their formats.
  switch (Kieli(0)) {
    case 2: FSvLinkMuoto = v; break;
    case 3: FEnLinkMuoto = v; break;
    default: FLinkMuoto = v; break;
  }
}

QString TCustomKenttaMaaritys::LocaleMaar() const {
  // Three zeros are written as an empty text; otherwise all three places are filled, as in
  // "12,0,34".
  if (FLocaleKentat[0] == 0 && FLocaleKentat[1] == 0 && FLocaleKentat[2] == 0) return {};
  return QStringLiteral("%1,%2,%3").arg(FLocaleKentat[0]).arg(FLocaleKentat[1]).arg(FLocaleKentat[2]);
}

void TCustomKenttaMaaritys::SetLocaleMaar(const QString& v) {
  const QStringList parts = v.split(QChar(','));
  // All three slots are overwritten. "5, 7" gives 5, 7 and 0; a part that is not a number gives 0,
  // and a fourth part is ignored.
  for (int i = 0; i < 3; ++i) FLocaleKentat[i] = i < parts.size() ? StrToIntDef(Trim(parts[i]), 0) : 0;
}

bool TCustomKenttaMaaritys::IsMulti() const {
  return FTyyppi == -2 || (FTyyppi >= 10 && FTyyppi <= 19) || FTyyppi == 111 || FTyyppi == 500;
}
// Recognised by name, not by a type of its own. Each ? stands for one character, so the pattern
// does not depend on how ä and ö are written.
bool TCustomKenttaMaaritys::IsEmail() const {
  return (FTyyppi == 0 || FTyyppi == 10) && WildcardMatch(Nimi(), QStringLiteral("*s?hk?postiosoit*"));
}
bool TCustomKenttaMaaritys::IsGSM() const {
  return (FTyyppi == 0 || FTyyppi == 10) && WildcardMatch(Nimi(), QStringLiteral("*puhelin*"));
}
bool TCustomKenttaMaaritys::IsTili() const {
  return (FTyyppi == 0 || FTyyppi == 10) && Nimi().contains(QStringLiteral("IBAN"));
}
bool TCustomKenttaMaaritys::IsBIC() const { return Nimi().contains(QStringLiteral("BIC-")); }
bool TCustomKenttaMaaritys::IsKellonaika() const {
  return (FTyyppi == 1 || FTyyppi == 11) && FParametrit == QStringLiteral("KLO");
}
bool TCustomKenttaMaaritys::IsYubikey() const {
  return FNumero == 4603 && WildcardMatch(Nimi(), QStringLiteral("Yubikey*"));
}
bool TCustomKenttaMaaritys::U2LSallittu() const {
  // The base types 0, 2 and 7, and the same three in their multi-value forms.
  switch (FTyyppi) {
    case 0: case 2: case 7: case 10: case 12: case 17: return true;
    default: return false;
  }
}

// SetMaaritys reads these items back in exactly this order. The field's number, register, kind and
// form layout are not in the record.
QByteArray TCustomKenttaMaaritys::Maaritys() const {
  QByteArray r;
  r += SmallIntToRaw(FTyyppi);
  r += PackText16(FNimi);
  r += PackText16(FLinkKanta);
  r += PackLen16(FRolString);
  r += PackText16(FParametrit);
  r += IntToRaw(FLeader);
  r += PackText16(FLinkMuoto);
  r += PackText16(FAihe);
  r += PackText16(FKuvaus);
  r += PackText16(FSvNimi);
  r += PackLen16(FSvRolString);
  r += PackText16(FSvAihe);
  r += PackText16(FSvKuvaus);
  r += PackText16(FSvLinkMuoto);
  r += PackText16(FEnNimi);
  r += PackLen16(FEnRolString);
  r += PackText16(FEnAihe);
  r += PackText16(FEnKuvaus);
  r += PackText16(FEnLinkMuoto);
  r += PackText16(LocaleMaar());
  r += QByteArray(1, char('0' + std::clamp(FGDPRLuokitus, 1, 3)));
  r += IntToRaw(FNimiLoc);
  r += IntToRaw(FAiheLoc);
  r += PackLen16(FHiddenRolString);
  r += QByteArray(1, char('0' + static_cast<int>(FReadonlyMode)));
  r += QByteArray(1, FSkipHakijaOppSiirto ? '\1' : '\0');
  return r;
}

void TCustomKenttaMaaritys::SetMaaritys(const QByteArray& Value) {
  const int len = static_cast<int>(Value.size());
  FRolCount = 0;
  // Cleared first because a short record may end before them; it then means no parameters and no
  // write protection. The other optional items keep their earlier values.
  FParametrit.clear();
  FReadonlyMode = frmNever;
  int pos = 1;
  FTyyppi = ReadRawSmallInt(Value, pos);
  pos = 3;
  SetNimi(UnpackText16(Value, pos));
  // Assigned directly, not through SetLinkKanta, which would fill in a link format that the record
  // may not have.
  FLinkKanta = Ansi(UnpackLen16(Value, pos));
  SetRolString(UnpackLen16(Value, pos));
  // True while at least two bytes are left. A single last byte is left for chr, which accepts pos
  // == len; with this test the final one-byte items would be missed.
  auto more = [&] { return pos < len; };
  auto text = [&](QString& t) {
    if (more()) t = UnpackText16(Value, pos);
  };
  auto bytes = [&](QByteArray& b) {
    if (more()) b = UnpackLen16(Value, pos);
  };
  auto int32 = [&](int32_t& v) {
    if (more()) v = ReadRawInt(Value, pos);
  };
  auto chr = [&](char& c) {
    if (pos <= len) {
      c = Value.at(pos - 1);
      ++pos;
      return true;
    }
    return false;
  };
  if (more()) FParametrit = Ansi(UnpackLen16(Value, pos));
  int32(FLeader);
  text(FLinkMuoto);
  text(FAihe);
  text(FKuvaus);
  text(FSvNimi);
  bytes(FSvRolString);
  text(FSvAihe);
  text(FSvKuvaus);
  text(FSvLinkMuoto);
  text(FEnNimi);
  bytes(FEnRolString);
  text(FEnAihe);
  text(FEnKuvaus);
  text(FEnLinkMuoto);
  if (more()) SetLocaleMaar(Ansi(UnpackLen16(Value, pos)));
  char c = 0;
  if (chr(c)) FGDPRLuokitus = c == '1' ? 1 : c == '2' ? 2 : 3;
  int32(FNimiLoc);
  int32(FAiheLoc);
  bytes(FHiddenRolString);
  if (chr(c)) FReadonlyMode = c == '1' ? frmAlways : c == '2' ? frmFilled : c == '3' ? frmEmpty : frmNever;
  // This byte is written as binary 0 or 1, unlike the digits before it. Testing the lowest bit
  // gives the right answer for the characters '0' and '1' too.
  if (chr(c)) FSkipHakijaOppSiirto = (static_cast<uint8_t>(c) & 1) != 0;
  // Yes/no fields have fixed choices. This must come after the lists have been read, or the record
  // would overwrite them. No is choice 1, yes is choice 2, and FRolCount becomes 2.
  if (FTyyppi == 6 || FTyyppi == 16) {
    SetRolString(ChoiceList({"Ei", "Kyllä"}));
    FSvRolString = ChoiceList({"Nej", "Ja"});
    FEnRolString = ChoiceList({"No", "Yes"});
  }
}

// ---------------------------------------------------------------------------
// TKenttaMaaritys

TKenttaMaaritys::TKenttaMaaritys() = default;
TKenttaMaaritys::~TKenttaMaaritys() = default;

// Looked up by name on every call, first in the list that owns this field's register and, if that
// is not a client list, in the global one. Null when the field has no link.
TKanta* TKenttaMaaritys::LinkKantaOsoite() const {
  TClientKannat* lista = nullptr;
  if (FKanta) lista = dynamic_cast<TClientKannat*>(FKanta->Owner());
  if (!lista) lista = ClientKannat();
  return lista && !FLinkKanta.isEmpty() ? lista->FindRekByName(FLinkKanta) : nullptr;
}

QString TKenttaMaaritys::AluTyyppi() const {
  auto word = [](int32_t t) -> QString {
    switch (t) {
      case 0: return QStringLiteral("txt");
      case 1: return QStringLiteral("num");
      case 2: return QStringLiteral("val");
      case 3: return QStringLiteral("sotu");
      case 4: return QStringLiteral("pvm");
      case 5: return QStringLiteral("mur");
      case 6: return QStringLiteral("bol");
      case 7: return QStringLiteral("memo");
      case 8: return QStringLiteral("but");
      case 9: return QStringLiteral("viit");
      case 50: return QStringLiteral("pass");
      case 51: return QStringLiteral("haku");
      case 52: return QStringLiteral("vari");
      case 53: return QStringLiteral("opt");
      case -1: return QStringLiteral("lnk");
      default: return {};
    }
  };
  if (FTyyppi == -2) return QStringLiteral("2") + word(-1);
  // A multi-value type is "2" and the word of its base type: 12 gives "2val" and -2 gives "2lnk".
  // Type 19 gives a bare "2", since its base 9 has a word only as a single value.
  if (FTyyppi >= 10 && FTyyppi <= 19) return QStringLiteral("2") + (FTyyppi == 19 ? QString() : word(FTyyppi - 10));
  return word(FTyyppi);
}

QByteArray TKenttaMaaritys::AluMaaritys() const { return FAluKentta ? FAluKentta->Maaritys() : QByteArray(); }

void TKenttaMaaritys::SetAluMaaritys(const QByteArray& Value) {
  if (Value.isEmpty()) {
    FAluKentta.reset();
    return;
  }
  // An existing layout is refilled in place, so pointers from AluKentta() stay valid.
  if (!FAluKentta) FAluKentta = std::make_unique<TAluKentta>();
  FAluKentta->SetMaaritys(Value);
}

QByteArray TKenttaMaaritys::FileMaaritys() const { return FAluKentta ? FAluKentta->FileMaaritys() : QByteArray(); }

// ---------------------------------------------------------------------------
// TKenttaList

TKenttaList::TKenttaList() = default;

TKenttaList::~TKenttaList() {
  // A list that only refers to definitions owned elsewhere must have FreeItems off before it is
  // destroyed, or they are deleted twice.
  if (FreeItems)
    for (int i = 0; i < Count(); ++i) delete Maaritys(i);
}

TKenttaMaaritys* TKenttaList::Etsi(int32_t KenttaNum) {
  // Decided before the lock is taken, as EtsiSlow takes the lock itself.
  if (!NumSorted) return EtsiSlow(KenttaNum);
  FLock.Lock(QStringLiteral("Etsi"));
  TKenttaMaaritys* r = nullptr;
  FEtsittava = KenttaNum;
  // Halves the range each round. Searching for 30 in 10, 20, 30, 40 tries index 1 (20), then index
  // 2, and stops. The match leaves by break, not return, so that the lock is released.
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TKenttaMaaritys* m = Maaritys(mid);
    if (m->Numero() == FEtsittava) {
      r = m;
      break;
    }
    if (FEtsittava < m->Numero()) hi = mid - 1;
    else lo = mid + 1;
  }
  FLock.UnLock();
  return r;
}

// Goes through the list in order, so it works unsorted and returns the first of duplicate numbers;
// Etsi may return any of them.
TKenttaMaaritys* TKenttaList::EtsiSlow(int32_t KenttaNum) {
  FLock.Lock(QStringLiteral("EtsiSlow"));
  TKenttaMaaritys* r = nullptr;
  for (int i = 0; i < Count() && !r; ++i)
    if (Maaritys(i)->Numero() == KenttaNum) r = Maaritys(i);
  FLock.UnLock();
  return r;
}

TIntegerArray TKenttaList::HakijaSiirrossaOhitettavat() {
  FLock.Lock(QStringLiteral("HakijaSiirrossaOhitettavat"));
  TIntegerArray r;
  for (int i = 0; i < Count(); ++i)
    if (Maaritys(i)->SkipHakijaOppSiirto()) r.push_back(Maaritys(i)->Numero());
  FLock.UnLock();
  return r;
}

// The caller's pointer is null afterwards if the list was temporary and unchanged if not. An empty
// pointer is accepted.
void TKenttaList::Vapauta(std::unique_ptr<TKenttaList>& List) {
  if (List && List->Temp) List.reset();
}
