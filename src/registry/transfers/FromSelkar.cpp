/*
 * Turns the definition of a card export between its three forms, which are column objects, ".tds"
 * files and register cards, and moves a transfer object through the steps of the export wizard.
 * LueMaaritysRivit parses a definition text into columns and each column's SaveMaaritys writes its
 * line back, so the two must agree on the line format. In the transfer object SetKortti only picks
 * a definition, and the card is read when NextVaihe leaves the first step. TarkistaVaihe is the
 * gate to pass before NextVaihe, which checks nothing itself. FVaihe, FKortti and FSiirtoTyyppi
 * together decide which steps are visited. The parent window may be absent, so calls through it
 * are guarded.
 */
#include "registry/transfers/FromSelkar.h"

#include <QRegularExpression>
#include <QStringList>

#include "Utils/Collation.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "controls/OptionReq.h"
#include "controls/Tilakone.h"
#include "controls/kysyrivi.h"
#include "platform/CheckLst.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// This and the two markers below are written and compared as whole lines, so a change to any of
// them makes existing files fail the check.
const QString kTdsTunniste = QStringLiteral("VADEZAD6_TIEDONSIIRTOMAARITYS");
const QString kMaaritysAlku = QStringLiteral("[MAARITYS_START]");
const QString kMaaritysLoppu = QStringLiteral("[MAARITYS_END]");

// The conversion keywords in the order that decides which one a value holds.
const char* const kAvainsanat[] = {"DELSPC", "STRIP1", "STRIP2", "SPC", "VVVV-KK-PP", "VVVVKKPP", "VVKKPP", "DELBGN"};

// Digits only, so a sign or a blank fails. A number too large for toLongLong converts to 0 and is
// refused as well.
bool PositiivinenLuku(const QString& Teksti) {
  static const QRegularExpression numerot(QStringLiteral("^[0-9]+$"));
  return numerot.match(Teksti).hasMatch() && Teksti.toLongLong() > 0;
}

// Nine digits at most keep the value within int32_t, so toInt cannot overflow. Arvo is left
// untouched when the result is false.
bool EiNegatiivinenLuku(const QString& Teksti, int32_t& Arvo) {
  static const QRegularExpression numerot(QStringLiteral("^[0-9]{1,9}$"));
  if (!numerot.match(Teksti).hasMatch()) return false;
  Arvo = Teksti.toInt();
  return true;
}

// CR LF comes first in the pattern so that it counts as one break, not two. One empty piece at the
// end is dropped: "a" with or without a final line break gives one line, and an empty text gives
// none.
QStringList Rivit(const QString& Teksti) {
  QStringList r = Teksti.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
  return r;
}

}  // namespace

// Also nullptr while there is no register list at all, so callers have one case to test.
TKanta* SiirtoRekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// ---------------------------------------------------------------------------
// Columns

TFrKentta::TFrKentta(TKanta* Kanta) : FKanta(Kanta) {}

TFrKentta::~TFrKentta() = default;

// A column "Osoite" of length 20 with the handler "SPC5" reads "Osoite, pituus 20, SPC5" in the
// Finnish text; length 0 and an empty handler are left out.
QString TFrKentta::Nimi() const {
  QString s = FPituus != 0
                  ? QStringLiteral("%1, %2 %3").arg(FNimi, LocText(4383, QStringLiteral("pituus"))).arg(FPituus)
                  : FNimi;
  if (!FHandler.isEmpty()) s += QStringLiteral(", ") + FHandler;
  return s;
}

// FTyhjaa holds as many blanks as the column is long, ready for HandleData to pad with. A negative
// length is stored as it is but gives no blanks.
void TFrKentta::SetPituus(int32_t Value) {
  FPituus = Value;
  FTyhjaa = QString(std::max(Value, 0), QLatin1Char(' '));
}

// What follows SPC or DELBGN must be digits to the very end: "SPC12" is kept, while "SPC", "SPC0"
// and "SPC5 " leave the handler empty.
void TFrKentta::SetHandler(const QString& Value) {
  if (Value.startsWith(QLatin1String("SPC")))
    FHandler = PositiivinenLuku(Value.mid(3)) ? Value : QString();
  else if (Value.startsWith(QLatin1String("DELBGN")))
    FHandler = PositiivinenLuku(Value.mid(6)) ? Value : QString();
  else
    FHandler = Value;
}

// Takes expression and keyword in one string, as LueMaaritysRivit passes them. "NIMI, SPC5" has
// the keyword at 6, so the expression starts out as "NIMI," and the handler becomes "SPC5"; the
// comma is left to the checker loop. Both old values are dropped first, so an empty value clears
// the column.
void TFrKentta::SetMaaritys(const QString& Value) {
  FMaaritys.clear();
  FHandler.clear();
  if (Value.isEmpty()) return;
  QString lauseke = Value;
  for (const char* avain : kAvainsanat) {
    // The first keyword in table order wins, not the leftmost in the text. Longer keywords must
    // therefore stand before those they contain: DELSPC before SPC, and VVVVKKPP before VVKKPP.
    const qsizetype p = Value.indexOf(QLatin1String(avain));
    if (p < 0) continue;
    // The character just before the keyword separates it from the expression.
    lauseke = TrimRight(Value.left(std::max<qsizetype>(p - 1, 0)));
    // Everything from the keyword to the end goes along, so that the number of SPC and DELBGN is
    // kept.
    SetHandler(Value.mid(p));
    break;
  }
  if (FKanta) {
    // What is left of a separator goes, character by character from the end.
    TTilakone kone;
    kone.SetKanta(FKanta);
    while (!lauseke.isEmpty()) {
      kone.SetHakurivi(lauseke);
      // The expression must both come back unchanged and pass the check. Each round shortens it by
      // one character, so the loop ends at the latest with an empty expression.
      if (kone.GetHakurivi() == lauseke && kone.TarkistaRivi(Pieni, true)) break;
      lauseke.chop(1);
    }
  }
  FMaaritys = lauseke;
}

// Gives for example Data Osoite,20,"X", SPC5 with the handler outside the quotes. LueMaaritysRivit
// relies on the length, comma and quote following one another directly.
QString TFrKentta::SaveMaaritys() const {
  QString s = QStringLiteral("Data ") + FNimi + QLatin1Char(',') + QString::number(FPituus) + QStringLiteral(",\"") +
              FMaaritys + QLatin1Char('"');
  if (!FHandler.isEmpty()) s += QStringLiteral(", ") + FHandler;
  return s;
}

// Converts before fitting the length, so the conversion sees the whole value. Adding a full column
// of blanks and then cutting covers both cases: at length 5 "AB" becomes "AB   " and "ABCDEFG"
// becomes "ABCDE". Length 0 or less leaves the value as it is.
QString TFrKentta::HandleData(const QString& Data) const {
  QString arvo = FHandler.isEmpty() ? Data : ApplySiirtoConversion(FHandler, Data, true);
  if (FPituus > 0) arvo = (arvo + FTyhjaa).left(FPituus);
  return arvo;
}

QString TFrTekstiKentta::Nimi() const {
  return LocText(21, QStringLiteral("Teksti")) + QStringLiteral(": \"") + FNimi + QLatin1Char('"');
}

// The empty quotes carry no expression but are needed: without a quote after the second comma
// LueMaaritysRivit would not recognise the line.
QString TFrTekstiKentta::SaveMaaritys() const {
  return QStringLiteral("Text ") + FNimi + QLatin1Char(',') + QString::number(FPituus) + QStringLiteral(",\"\"");
}

std::vector<std::unique_ptr<TFrKentta>> LueMaaritysRivit(const QString& Teksti, TKanta* Kanta) {
  std::vector<std::unique_ptr<TFrKentta>> kentat;
  for (const QString& rivi : Rivit(Teksti)) {
    // The first blank ends the leading word; a line without one cannot be a column.
    const qsizetype tyhja = rivi.indexOf(QLatin1Char(' '));
    if (tyhja < 0) continue;
    const QString sana = rivi.left(tyhja);
    const QString loput = rivi.mid(tyhja + 1);
    // The first comma followed by a length, a comma and a double quote ends
    // the name, so that a name may hold commas.
    for (qsizetype i = loput.indexOf(QLatin1Char(',')); i >= 0; i = loput.indexOf(QLatin1Char(','), i + 1)) {
      // In Data Nimi, etu,20,"X", SPC5 the first comma is followed by " etu" and then no quote, so
      // the search goes on. The second is followed by 20 and a quote, which makes the name "Nimi,
      // etu" and the length 20.
      const QString jalki = loput.mid(i + 1);
      const qsizetype pilkku = jalki.indexOf(QLatin1Char(','));
      int32_t pituus = 0;
      // The size test comes before the look at the next character, because a comma at the very end
      // has nothing after it.
      if (pilkku < 0 || pilkku >= jalki.size() - 1 || jalki.at(pilkku + 1) != QLatin1Char('"') ||
          !EiNegatiivinenLuku(jalki.left(pilkku), pituus))
        continue;
      // Only "Data" makes a data column; another leading word in a line of this form makes a text
      // column.
      std::unique_ptr<TFrKentta> k = sana == QLatin1String("Data") ? std::make_unique<TFrKentta>(Kanta)
                                                                    : std::make_unique<TFrTekstiKentta>(Kanta);
      k->SetNimi(loput.left(i));
      k->SetPituus(pituus);
      QString maaritys = jalki.mid(pilkku + 2);
      // The last quote is the closing one, so quotes inside the expression survive. Removing just
      // that character turns X", SPC5 into X, SPC5, which SetMaaritys splits again.
      const qsizetype lainaus = maaritys.lastIndexOf(QLatin1Char('"'));
      if (lainaus >= 0) maaritys.remove(lainaus, 1);
      k->SetMaaritys(maaritys);
      kentat.push_back(std::move(k));
      break;
    }
  }
  return kentat;
}

// ---------------------------------------------------------------------------
// ".tds" files

void TOwnSaver::TallennaTiedostoon(const QString& Tiedosto) const {
  TQuorFileWriter w(Tiedosto, csUtf);
  w.SetWriteThenRename(true);
  w.Open();
  // LueMaaritysTiedosto finds the lines down to the file name by position and cuts each key by its
  // length. Their order and keys must change in both places together.
  w.WriteTextLine(kTdsTunniste);
  w.WriteTextLine(QStringLiteral("DATABASE ") + KantaNimi);
  w.WriteTextLine(QStringLiteral("nimi=") + Nimi);
  w.WriteTextLine(QStringLiteral("tyyppi=") + QString::number(Tyyppi));
  w.WriteTextLine(QStringLiteral("erotin=") + Erotin);
  w.WriteTextLine(QStringLiteral("lainausmerkit=") + (Lainausmerkit ? QLatin1Char('1') : QLatin1Char('0')));
  w.WriteTextLine(QStringLiteral("kenttanimet=") + (Kenttanimet ? QLatin1Char('1') : QLatin1Char('0')));
  w.WriteTextLine(QStringLiteral("merkkisarja=") + QString::number(Merkkisarja));
  w.WriteTextLine(QStringLiteral("tiedostonimi=") + FileName);
  w.WriteTextLine(kMaaritysAlku);
  // Split and written one by one, so the line breaks held in Maaritys do not matter.
  for (const QString& rivi : Rivit(Maaritys)) w.WriteTextLine(rivi);
  w.WriteTextLine(kMaaritysLoppu);
  w.Commit();
}

namespace {

// The lines of a definition file; false when it cannot be read.
bool LueTdsRivit(const QString& Tiedosto, QStringList& Rivit) {
  // The reader would make a missing file.
  if (!FileExists(Tiedosto)) return false;
  try {
    TQuorFileReader r(Tiedosto, csAnsi);
    while (!r.EoF()) Rivit << r.ReadTextLine();
  } catch (const TQuorFileException&) {
    return false;
  }
  return true;
}

// Returns the first error found, or an empty string. The tests go from the file's mark to the
// register and then to the definition block, so the user hears of the most basic problem first.
QString TarkistaTdsRivit(const QStringList& Rivit, TKanta* Kanta) {
  const QString tunnistamaton = LocText(6446, QStringLiteral("Tiedostomääritys puuttuu. Tiedostoa ei tunnistettu "
                                                             "tiedonsiirron määritystiedoksi. Pyydä uusi kopio "
                                                             "tiedoston toimittajalta."));
  if (Rivit.isEmpty() || Rivit.at(0) != kTdsTunniste) return tunnistamaton;
  if (Rivit.size() < 2 || !Rivit.at(1).startsWith(QLatin1String("DATABASE ")))
    return LocText(6447, QStringLiteral("Rekisterin nimi puuttuu. Tiedostoa ei tunnistettu "
                                        "tiedonsiirtomääritystiedoksi. Pyydä uusi kopio tiedoston toimittajalta."));
  // Nine characters are the length of "DATABASE " with its blank.
  const QString nimi = Rivit.at(1).mid(9);
  // The names are compared without regard to case. On a mismatch the file's register is looked up,
  // so that the text can name the register to move to; without an active register, or with an
  // unknown one, only the general text is given.
  if (!Kanta || nimi.compare(Kanta->Nimi(), Qt::CaseInsensitive) != 0) {
    TKanta* toinen = SiirtoRekisteri(nimi);
    if (!toinen || !Kanta) return LocText(6448, QStringLiteral("Tiedossa määriteltyä rekisteriä ei tunnistettu."));
    return LocText(6449, QStringLiteral("Rekisterit eivät täsmää. Aktiivinen rekisteri on ")) + Kanta->RekisteriNimi() +
           LocText(6450, QStringLiteral(" ja valittu tiedosto koskee rekisteriä")) + QLatin1Char(' ') +
           toinen->RekisteriNimi() + QLatin1Char('.') + kCrLf + LocText(6451, QStringLiteral("Siirry rekisteriin")) +
           QLatin1Char(' ') + toinen->RekisteriNimi() + LocText(6452, QStringLiteral(" ja avaa tiedosto uudelleen."));
  }
  // The marker lines count only after the first two lines, and only as whole lines.
  const QStringList jalki = Rivit.mid(2);
  if (!jalki.contains(kMaaritysAlku) || !jalki.contains(kMaaritysLoppu)) return tunnistamaton;
  return QString();
}

}  // namespace

QString TarkistaMaaritysTiedosto(const QString& Tiedosto, TKanta* Kanta) {
  QStringList rivit;
  // A missing file leaves the list empty, which the check answers with its text for an
  // unrecognised file.
  LueTdsRivit(Tiedosto, rivit);
  return TarkistaTdsRivit(rivit, Kanta);
}

std::unique_ptr<TOwnSaver> LueMaaritysTiedosto(const QString& Tiedosto, TKanta* Kanta) {
  QStringList rivit;
  LueTdsRivit(Tiedosto, rivit);
  const QString virhe = TarkistaTdsRivit(rivit, Kanta);
  if (!virhe.isEmpty()) {
    ShowMessage(virhe);
    return nullptr;
  }
  // Lines by position, as the program writes them.
  auto rivi = [&rivit](int i, int alku) { return i < rivit.size() ? rivit.at(i).mid(alku) : QString(); };
  auto s = std::make_unique<TOwnSaver>();
  // The second number is the length of the key to cut: "nimi=" is 5 characters and
  // "lainausmerkit=" 14. A line past the end gives an empty string, so the numeric fields then
  // take their defaults.
  s->KantaNimi = rivi(1, 9);
  s->Nimi = rivi(2, 5);
  s->Tyyppi = StrToIntDef(rivi(3, 7), 1);
  s->Erotin = rivi(4, 7);
  s->Lainausmerkit = StrToIntDef(rivi(5, 14), 0) == 1;
  s->Kenttanimet = StrToIntDef(rivi(6, 12), 0) == 1;
  s->Merkkisarja = StrToIntDef(rivi(7, 12), 1);
  s->FileName = rivi(8, 13);
  const qsizetype alku = rivit.indexOf(kMaaritysAlku);
  // Searched for only after the start marker. If none follows, the block runs to the end of the
  // file.
  const qsizetype loppu = rivit.indexOf(kMaaritysLoppu, alku + 1);
  for (qsizetype i = alku + 1; alku >= 0 && i < (loppu < 0 ? rivit.size() : loppu); ++i)
    if (!rivit.at(i).isEmpty()) s->Maaritys += rivit.at(i) + kCrLf;
  return s;
}

// The field numbers must match those LueMaaritysKortti reads. Tyyppi and Merkkisarja go in
// unchanged, already one higher than the transfer object's values.
bool TallennaKantaan(const TOwnSaver& Saver) {
  TKanta* kanta = SiirtoRekisteri(QStringLiteral("ownsavers"));
  if (!kanta) return false;
  std::unique_ptr<TRekKortti> k = kanta->RekKorttiCreate();
  TVuDerovuTalk* talk = SelkarTalk();
  k->AddText(2, Saver.Nimi);
  k->AddText(3, Saver.KantaNimi);
  k->Add(10, IntToVarRaw(Saver.Tyyppi));
  k->AddText(11, Saver.Erotin);
  // The school comes from the current session, not from Saver.KouluIdx, and is 0 without a
  // connection or its rights.
  k->Add(15, IntToVarRaw(talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0));
  // Written only when set; the reader compares with "1", so a field left out reads as false.
  if (Saver.Lainausmerkit) k->AddText(12, QStringLiteral("1"));
  if (Saver.Kenttanimet) k->AddText(13, QStringLiteral("1"));
  k->Add(20, IntToVarRaw(Saver.Merkkisarja));
  k->AddText(50, Saver.FileName);
  k->AddText(100, Saver.Maaritys);
  return k->WriteNew() > 0;
}

// ---------------------------------------------------------------------------
// Query definitions

TQueryMaaritys LueQueryMaaritys(const QString& Teksti) {
  // Lines starting with #OUTPUT or #CHARSET are taken out of the query and set a field instead; if
  // one is repeated, the last counts.
  TQueryMaaritys q;
  QStringList kysely;
  for (const QString& rivi : Rivit(Teksti)) {
    if (rivi.startsWith(QLatin1String("//"))) continue;
    if (rivi.startsWith(QLatin1String("#OUTPUT "))) {
      q.Tiedosto = rivi.mid(8).trimmed();
      continue;
    }
    if (rivi.startsWith(QLatin1String("#CHARSET"))) {
      // Skips the word and one separator: "#CHARSET utf-8" gives "UTF-8" and so csUtf. A missing
      // or unknown name falls to csAnsi.
      const QString m = rivi.mid(9).trimmed().toUpper();
      if (m == QLatin1String("MS-DOS") || m == QLatin1String("DOS") || m == QLatin1String("OEM"))
        q.Merkkisarja = csOEM;
      else if (m == QLatin1String("UNIX") || m == QLatin1String("7BIT"))
        q.Merkkisarja = cs7bit;
      else if (m == QLatin1String("UTF") || m == QLatin1String("UTF8") || m == QLatin1String("UTF-8"))
        q.Merkkisarja = csUtf;
      else
        q.Merkkisarja = csAnsi;
      continue;
    }
    // The server's own connection settings are never sent from here.
    if (rivi.contains(QLatin1String("#HOST ")) || rivi.contains(QLatin1String("#PORT ")) ||
        rivi.contains(QLatin1String("#USER ")) || rivi.contains(QLatin1String("#PASS ")))
      continue;
    // Unlike the settings above, this line both sets the flag and stays in the query.
    if (rivi.startsWith(QLatin1String("#SEARCH"))) q.OmaHaku = true;
    kysely << rivi;
  }
  q.Kysely = kysely.join(kCrLf);
  return q;
}

// ---------------------------------------------------------------------------
// The transfer object

TCustomFromSiirto::TCustomFromSiirto() = default;

TCustomFromSiirto::~TCustomFromSiirto() = default;

// Looked up by name on each call, so it follows SetKantaNimi and may be nullptr.
TKanta* TCustomFromSiirto::Kanta() const { return SiirtoRekisteri(FKantaNimi); }

// Leaves the chosen definition, the step, the found cards, the quote and field-name flags and
// FVanhaMaaritys alone. Column pointers handed out earlier are invalid afterwards.
void TCustomFromSiirto::Clear() {
  FSiirtoKentat.clear();
  FTyyppi = -1;
  FTiedosto.clear();
  FErotin.clear();
  FRekKorttiHaku.clear();
  FMSarja = 0;
}

TFrKentta* TCustomFromSiirto::GetKenttaOfIndex(int32_t Idx) const {
  return Idx >= 0 && Idx < KenttaLkm() ? FSiirtoKentat[static_cast<size_t>(Idx)].get() : nullptr;
}

void TCustomFromSiirto::DeleteKenttaOfIndex(int32_t Idx) {
  if (Idx >= 0 && Idx < KenttaLkm()) FSiirtoKentat.erase(FSiirtoKentat.begin() + Idx);
}

void TCustomFromSiirto::AddKentta(std::unique_ptr<TFrKentta> Kentta) { FSiirtoKentat.push_back(std::move(Kentta)); }

// To is the position the column has after the move. With A B C D, moving 0 to 2 first leaves B C D
// and then gives B C A D; moving to the last position inserts at the end of the shortened list.
void TCustomFromSiirto::MoveKentta(int32_t From, int32_t To) {
  if (From < 0 || From >= KenttaLkm() || To < 0 || To >= KenttaLkm() || From == To) return;
  std::unique_ptr<TFrKentta> k = std::move(FSiirtoKentat[static_cast<size_t>(From)]);
  FSiirtoKentat.erase(FSiirtoKentat.begin() + From);
  FSiirtoKentat.insert(FSiirtoKentat.begin() + To, std::move(k));
}

// The pointers stay owned by this object. They survive MoveKentta but not the deletion of their
// column or Clear.
std::vector<TFrKentta*> TCustomFromSiirto::KenttaLista() const {
  std::vector<TFrKentta*> r;
  for (const auto& k : FSiirtoKentat) r.push_back(k.get());
  return r;
}

// Other types leave the character set as it was.
void TCustomFromSiirto::SetTyyppi(int32_t Value) {
  FTyyppi = Value;
  if (Value == 0) FMSarja = 3;
  if (Value == 1) FMSarja = 1;
}

// The reverse of SetKortti: card 42 of "ownsavers" gives 100042. Card numbers must stay below
// 100000, or they would run into the next kind's range. 0 and -1 pass through unchanged.
int32_t TCustomFromSiirto::AbsKortti() const {
  if (FKortti <= 0) return FKortti;
  switch (FSiirtoTyyppi) {
    case fstOwn: return FKortti + 100000;
    case fstOwnQuery: return FKortti + 200000;
    case fstQuorQuery: return FKortti + 300000;
    case fstQuor: return FKortti;
    default: return 0;
  }
}

void TCustomFromSiirto::SetKortti(int32_t Value) {
  TFromSiirtoTyyppi laji = fstUusi;
  if (Value >= 1 && Value <= 99999)
    laji = fstQuor;
  else if (Value >= 100000 && Value <= 199999)
    laji = fstOwn;
  else if (Value >= 200000 && Value <= 299999)
    laji = fstOwnQuery;
  else if (Value >= 300000 && Value <= 399999)
    laji = fstQuorQuery;
  // 200017 gives card 17. The remainder keeps the sign, so -1, nothing chosen, stays -1.
  const int32_t kortti = Value % 100000;
  if (kortti == FKortti && laji == FSiirtoTyyppi) {
    // Choosing the same definition again does nothing unless its columns were changed since
    // loading; then the user decides whether to lose the changes. Comparing lists of lines ignores
    // the final line break that only the loaded text has.
    if (FVanhaMaaritys.isEmpty() || Rivit(MaaritysTeksti()) == Rivit(FVanhaMaaritys)) return;
    const int vastaus = ShowMessageBox(
        LocText(4372, QStringLiteral("Haluatko ladata valitun tiedonsiirron määritykset uudelleen?")),
        LocText(4371, QStringLiteral("Muuttunut määritys")), MB_YESNO | MB_ICONQUESTION);
    if (vastaus != IDYES) return;
  }
  FKortti = kortti;
  FSiirtoTyyppi = laji;
  Clear();
  FQueryText.clear();
  // Undoes what an earlier query with its own search had switched off, so the card step is shown
  // again.
  if (FParent) FParent->SetSelected(true);
  // Only a mark: LueMaaritysKortti does the reading, and while the mark is set the columns are
  // still empty.
  FDoKorttiRead = true;
}

QString TCustomFromSiirto::MaaritysTeksti() const {
  QStringList rivit;
  for (const auto& k : FSiirtoKentat) rivit << k->SaveMaaritys();
  return rivit.join(kCrLf);
}

void TCustomFromSiirto::LueMaaritysTeksti(const QString& Teksti) {
  for (auto& k : LueMaaritysRivit(Teksti, Kanta())) {
    // The loaded text is rebuilt from the parsed column, not copied from the card, so tidying done
    // by the parser does not look like a change by the user. It must be taken before the column is
    // moved away in the next line.
    FVanhaMaaritys += k->SaveMaaritys() + kCrLf;
    FSiirtoKentat.push_back(std::move(k));
  }
}

void TCustomFromSiirto::LueMaaritysKortti() {
  // Set even when nothing is read, as for a new transfer; NextVaihe then moves on from here for
  // the kinds that skip this step.
  FVaihe = TFromSiirtoVaihe::Maaritykset;
  if (!FDoKorttiRead || FKortti <= 0) return;
  // Going back and forward again must not read the card anew over the user's edits. Only SetKortti
  // sets the mark again.
  FDoKorttiRead = false;
  // Both read-only kinds, queries included, live in "savers", so that test comes first.
  const QString rekisteri = ReadOnly()                       ? QStringLiteral("savers")
                            : FSiirtoTyyppi == fstOwnQuery ? QStringLiteral("querys")
                                                             : QStringLiteral("ownsavers");
  TKanta* kanta = SiirtoRekisteri(rekisteri);
  if (!kanta) return;
  std::unique_ptr<TRekKortti> k = kanta->RekKorttiCreate();
  if (!k->Read(FKortti)) return;
  FNimi = k->GetText(2);
  // For a query, field 100 holds the query text instead of column lines, and the type, separator
  // and columns are not used.
  if (PQSiirto()) {
    const TQueryMaaritys q = LueQueryMaaritys(k->GetText(100));
    if (FParent)
      FParent->SetTiedostoNimi(q.Tiedosto);
    else
      FTiedosto = q.Tiedosto;
    FQueryMerkkiSarja = q.Merkkisarja;
    FQueryText = q.Kysely;
    // The query picks its own cards, and NextVaihe uses this to pass over the card step.
    if (q.OmaHaku && FParent) FParent->SetSelected(false);
    return;
  }
  // Stored one higher than used, so a stored 0 becomes -1, the "not chosen" that TarkistaVaihe
  // refuses.
  FTyyppi = VarRawToInt(k->Get(10)) - 1;
  FErotin = k->GetText(11);
  FLainaus = k->GetText(12) == QLatin1String("1");
  FKntNimet = k->GetText(13) == QLatin1String("1");
  FMSarja = VarRawToInt(k->Get(20)) - 1;
  FTiedosto = k->GetText(50);
  // LueMaaritysTeksti appends, so the old text has to go first.
  FVanhaMaaritys.clear();
  LueMaaritysTeksti(k->GetText(100));
}

bool TCustomFromSiirto::TarkistaVaihe() {
  // Shows the reason and gives false, so that a case can refuse in one statement.
  auto kielto = [](const QString& Teksti, const QString& Otsikko) {
    ShowMessageBox(Teksti, Otsikko, MB_OK);
    return false;
  };
  switch (FVaihe) {
    case TFromSiirtoVaihe::Alku:
      // Only -1 means nothing chosen; 0 is a new transfer and may go on.
      if (FKortti == -1)
        return kielto(LocText(4399, QStringLiteral("Et ole valinnut tiedonsiirtoa")),
                      LocText(4398, QStringLiteral("Valitse tiedonsiirto")));
      return true;
    case TFromSiirtoVaihe::Maaritykset:
      if (!PQSiirto()) {
        if (FTyyppi < 0) {
          kielto(LocText(4397, QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä")),
                 LocText(4396, QStringLiteral("Valitse tiedonsiirron tyyppi")));
          if (FParent) FParent->KohdistaPuuttuvaan(false);
          return false;
        }
        // Type 3 is the one that cannot do without a separator. The focus moves after the message,
        // when the user is back in the window.
        if (FTyyppi == 3 && FErotin.isEmpty()) {
          kielto(LocText(4395, QStringLiteral("Et ole määritellyt erotinmerkkiä.")),
                 LocText(4394, QStringLiteral("Määritä myös erotinmerkki")));
          if (FParent) FParent->KohdistaPuuttuvaan(true);
          return false;
        }
      }
      // Not only a check: the window settles the transfer's file name here, before the step is
      // left.
      if (FParent) FParent->TarkistaTiedostoAsetus();
      return true;
    case TFromSiirtoVaihe::Kentat:
      if (KenttaLkm() == 0)
        return kielto(LocText(4392, QStringLiteral("Et ole määritellyt siirrettäviä kenttiä.")),
                      LocText(4391, QStringLiteral("Määritä siirrettävät tiedot")));
      return true;
    case TFromSiirtoVaihe::Kortit:
      if (FKortit.empty())
        return kielto(LocText(4390, QStringLiteral("Et ole määritellyt siirrettäviä kortteja.")),
                      LocText(4389, QStringLiteral("Määritä siirrettävät kortit")));
      return true;
    case TFromSiirtoVaihe::Loppu:
      return false;
    default:
      return true;
  }
}

void TCustomFromSiirto::NextVaihe() {
  switch (FVaihe) {
    case TFromSiirtoVaihe::Alku:
      // Must come before the choice of the next step, because reading a query may clear the
      // parent's Selected. An own or new column definition stays at Maaritykset, a ready one goes
      // to its columns, and a query goes to the cards or straight to the transfer.
      LueMaaritysKortti();
      if (PQSiirto())
        FVaihe = FParent && !FParent->Selected() ? TFromSiirtoVaihe::Tiedonsiirto : TFromSiirtoVaihe::Kortit;
      else if (ReadOnly())
        FVaihe = TFromSiirtoVaihe::Kentat;
      break;
    case TFromSiirtoVaihe::Maaritykset: FVaihe = TFromSiirtoVaihe::Kentat; break;
    case TFromSiirtoVaihe::Kentat: FVaihe = TFromSiirtoVaihe::Kortit; break;
    case TFromSiirtoVaihe::Kortit: FVaihe = TFromSiirtoVaihe::Tiedonsiirto; break;
    case TFromSiirtoVaihe::Tiedonsiirto:
      // A read-only definition has nothing to save, so its last step is skipped.
      FVaihe = ReadOnly() ? TFromSiirtoVaihe::Loppu : TFromSiirtoVaihe::Tallennus;
      break;
    case TFromSiirtoVaihe::Tallennus: FVaihe = TFromSiirtoVaihe::Loppu; break;
    case TFromSiirtoVaihe::Loppu: break;
  }
}

void TCustomFromSiirto::PreviousVaihe() {
  switch (FVaihe) {
    case TFromSiirtoVaihe::Alku: break;
    case TFromSiirtoVaihe::Maaritykset: FVaihe = TFromSiirtoVaihe::Alku; break;
    case TFromSiirtoVaihe::Kentat:
      // Mirrors NextVaihe, which took a ready definition past the settings step.
      FVaihe = ReadOnly() && FKortti > 0 ? TFromSiirtoVaihe::Alku : TFromSiirtoVaihe::Maaritykset;
      break;
    case TFromSiirtoVaihe::Kortit:
      FVaihe = PQSiirto() ? TFromSiirtoVaihe::Alku : TFromSiirtoVaihe::Kentat;
      break;
    case TFromSiirtoVaihe::Tiedonsiirto: FVaihe = TFromSiirtoVaihe::Kortit; break;
    case TFromSiirtoVaihe::Tallennus: FVaihe = TFromSiirtoVaihe::Tiedonsiirto; break;
    case TFromSiirtoVaihe::Loppu: FVaihe = TFromSiirtoVaihe::Tallennus; break;
  }
}

void TCustomFromSiirto::HaeSiirtoKortit(const QString& Kanta, const QString& Aakkostus, const QString& Haku) {
  // Emptied first, so without a connection the list is empty rather than left from the last
  // search.
  FKortit.clear();
  FRekKorttiHaku = Haku;
  if (TVuDerovuTalk* talk = SelkarTalk()) talk->HaeHaku(Kanta, Haku, Aakkostus, FKortit);
}

void TCustomFromSiirto::SetSiirtoKortit(const QString& Kanta, const QString& Aakkostus,
                                        const TIntegerArray& SiirtoKortit) {
  // The numbers become a search line, so chosen cards take the same path as a search and are
  // remembered in RekKorttiHaku too.
  HaeSiirtoKortit(Kanta, Aakkostus, KorttinumerotHakuriviksi(SiirtoKortit));
}

// Idx is compared with the card number; it is not a position in the list. The loop must end after
// the erase, which invalidates the iterator.
void TCustomFromSiirto::DeleteSiirtoKortti(int32_t Idx) {
  for (auto it = FKortit.begin(); it != FKortit.end(); ++it)
    if (it->Numero == Idx) {
      FKortit.erase(it);
      return;
    }
}

// False keeps the wizard at this step, as when the register is missing or the write fails.
bool TCustomFromSiirto::TallennaMaaritykset() {
  TKanta* kanta = SiirtoRekisteri(QStringLiteral("ownsavers"));
  TCustomForm* omistaja = FParent;
  if (!kanta) {
    // Nothing can be saved: said so, and the step stays.
    ShowMessageBox(LocText(6460, QStringLiteral("Ei yhteyttä kantaan. Kirjaudu sisään uudelleen.")),
                   LocText(228, QStringLiteral("Virhe tallennuksessa")), MB_OK | MB_ICONERROR);
    return false;
  }
  QString nimi;
  // Without a name nothing is saved, yet the result is true.
  if (!AskText(LocText(4400, QStringLiteral("Anna uuden tiedonsiirron nimi")), nimi, omistaja) || nimi.isEmpty())
    return true;
  QString tiedosto = FTiedosto;
  if (!FTiedosto.isEmpty()) {
    const int vastaus =
        OptionRequest(LocText(4368, QStringLiteral("Tallennetaanko määrityksiin myös tiedostopolku?")),
                      LocText(4367, QStringLiteral("Tiedostonimen tallennus")), nullptr, 0, rqYesNoCancel, false,
                      IDI_QUESTION, omistaja);
    // -2 gives up the whole save, while -1 saves the definition without the path. The transfer's
    // own file name is unchanged either way.
    if (vastaus == -2) return false;
    if (vastaus == -1) tiedosto.clear();
  }
  TOwnSaver s;
  s.Nimi = nimi;
  s.KantaNimi = FKantaNimi;
  // One is added here and to the character set, and LueMaaritysKortti takes it off: type 3 is
  // stored as 4.
  s.Tyyppi = FTyyppi + 1;
  s.Erotin = FErotin;
  s.Lainausmerkit = FLainaus;
  s.Kenttanimet = FKntNimet;
  s.Merkkisarja = FMSarja + 1;
  s.FileName = tiedosto;
  s.Maaritys = MaaritysTeksti();
  if (!TallennaKantaan(s)) {
    ShowMessageBox(LocText(228, QStringLiteral("Virhe tallennuksessa")),
                   LocText(228, QStringLiteral("Virhe tallennuksessa")), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

// The text depends on the step and, in some steps, on the kind of definition, so it has to be
// fetched again after either changes.
QString TCustomFromSiirto::Ohje() const {
  switch (FVaihe) {
    case TFromSiirtoVaihe::Alku:
      return LocText(4405, QStringLiteral("Valitse jokin valmiista tiedonsiirroista tai muodosta uusi tiedonsiirto"));
    case TFromSiirtoVaihe::Maaritykset:
      return LocText(4384, QStringLiteral("Valitse tiedonsiirron tyyppi sekä käytettävä merkkisarja."));
    case TFromSiirtoVaihe::Kentat:
      if (ReadOnly()) return LocText(4375, QStringLiteral("Tiedonsiirrossa siirrettävät kentät."));
      if (FKortti != 0) return LocText(4374, QStringLiteral("Muokkaa tiedonsiirron kenttiä."));
      return LocText(4393, QStringLiteral("Määritä lähetettävät kentät"));
    case TFromSiirtoVaihe::Kortit:
      return LocText(4403, QStringLiteral("Määritä lähetettävät rekisterikortit."));
    case TFromSiirtoVaihe::Tiedonsiirto: {
      // One row reads in the singular where the text is the Finnish one.
      const QString monikko =
          QStringLiteral("Tiedonsiirron tuloksena on %d riviä. Voit tallentaa nämä valitsemalla \"Tallenna\"");
      const int rivit = static_cast<int>(FKortit.size());
      QString muoto = LocText(4388, monikko);
      if (rivit == 1 && muoto == monikko)
        muoto = QStringLiteral("Tiedonsiirron tuloksena on %d rivi. Voit tallentaa sen valitsemalla \"Tallenna\"");
      return Format(muoto, {rivit});
    }
    case TFromSiirtoVaihe::Tallennus:
      // At this step an empty file name is taken as a failed save and gives the error text at the
      // end of the case. The advice to save the definition is left out for queries.
      if (!FTiedosto.isEmpty()) {
        QString s = Format(LocText(4370, QStringLiteral("Tiedot on tallennettu tiedostoon %s")), {FTiedosto});
        if (!PQSiirto())
          s += kCrLf + LocText(4369, QStringLiteral("Jos tarvitset usein tätä samaa tiedonsiirtoa, tallenna sen "
                                                    "määritykset.#13#10Näin tiedonsiirto näkyy jatkossa valmiiden "
                                                    "siirtovaihtoehtojen listassa,#13#10eikä sinun tarvitse valita "
                                                    "kenttiä aina uudelleen."));
        return s;
      }
      return LocText(6457, QStringLiteral("Virhe tiedostopolussa/-nimessä, tarkista määritys!#13#10Siirtotiedostoa "
                                          "ei tallennettu!"));
    case TFromSiirtoVaihe::Loppu:
      return LocText(4385, QStringLiteral("Tiedonsiirto on tallennettu."));
  }
  return QString();
}
