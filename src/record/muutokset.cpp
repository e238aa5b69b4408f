/*
 * Collects card edits in one ordered list and turns them into a single byte request. The typed add
 * methods encode their values and pass them to AddMuutos, which merges with an existing entry, or
 * to AddNewMuutos, which appends. Entries are stamped with the current register and the first card
 * number, so both must be set before an edit is added. Special entries share the list but carry a
 * marker code in place of a card number. Save writes the option records, then walks the list once
 * per selected card and hands the result to LahetaMuutokset.
 */
#include "record/muutokset.h"

#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"

namespace {

// Cuts trailing spaces and control characters but keeps leading ones: "  ab \n" becomes "  ab".
// AddMuutosText passes both values through here, so a difference in trailing blanks alone adds no
// entry.
QByteArray TrimmedText(const QString& S) {
  qsizetype n = S.size();
  while (n > 0 && S.at(n - 1) <= QLatin1Char(' ')) --n;
  return StrToRaw(S.left(n));
}

}  // namespace

// ---------------------------------------------------------------------------

QString TMuutos::GetKantaNimi() const { return Kanta ? Kanta->Nimi() : QString(); }

// Without dependent fields the value goes out unchanged. Otherwise the result is marker, packed
// field numbers, remaining rows, and the same marker again.
QByteArray TMuutos::SaveTieto() const {
  if (DependKentat.empty()) return Tieto;
  const QByteArray m = LastRivi ? QByteArrayLiteral("#ADD2#") : QByteArrayLiteral("#ADD#");
  QByteArray rivit;
  if (!Tieto.isEmpty()) {
    const int32_t n = RawToSmallInt(Tieto.left(2));
    // Positions count from 1 here: bytes 1 and 2 hold the row count, so the first row starts at 3.
    // The mid() call below subtracts 1 to get back to a 0-based offset.
    int pos = 3;
    for (int32_t i = 0; i < IgnoreRivit && pos <= Tieto.size(); ++i) UnpackLen16(Tieto, pos);
    const QByteArray loput = pos <= Tieto.size() ? Tieto.mid(pos - 1) : QByteArray();
    // The row count must match the rows still present: with 5 rows and IgnoreRivit 3, the count
    // becomes 2, followed by rows 4 and 5. If nothing is left, the count is omitted as well.
    if (!loput.isEmpty()) rivit = SmallIntToRaw(n - IgnoreRivit) + loput;
  }
  return m + PackLen16(IntArrayToRaw(DependKentat)) + rivit + m;
}

TMuutosList::~TMuutosList() { Clear(); }

// Destroys the entries from last to first.
void TMuutosList::Clear() {
  while (!FItems.empty()) FItems.pop_back();
}

// ---------------------------------------------------------------------------

TCustomMuutokset::TCustomMuutokset()
    : FKortit{0}, FMuutosLista(std::make_unique<TMuutosList>()), FViestit(std::make_unique<TSafeStringList>()) {}

TCustomMuutokset::TCustomMuutokset(const QString& HoploRollbackInfo) : TCustomMuutokset() {
  FCustomRollBackMuuttaja = HoploRollbackInfo;
}

TCustomMuutokset::~TCustomMuutokset() { Clear(); }

// The base class lets every entry through. Save asks once per entry and card pass, with the card
// number about to be written.
bool TCustomMuutokset::MuutosSallittu(TMuutos*, int32_t) { return true; }

// Matches only within the current register FKanta, so the same field and card number in another
// register is a different entry.
int TCustomMuutokset::FindMuutos(int32_t Kentta, int32_t Kortti) const {
  for (int i = 0; i < FMuutosLista->Count(); ++i) {
    const TMuutos* m = FMuutosLista->Items(i);
    if (m->Kentta == Kentta && m->Kortti == Kortti && m->Kanta == FKanta) return i;
  }
  return -1;
}

// Keeps the net change of a field. Edits A to B and then B to C leave one entry, A to C; a further
// edit back to A deletes it.
void TCustomMuutokset::AddMuutos(int32_t Kentta, const QByteArray& Tieto, const QByteArray& OldTieto,
                                 int32_t IgnoreRivit, const TIntegerArray& DependKentat, bool LastRivi) {
  if (Kentta == 0) return;
  const int i = FindMuutos(Kentta, Kortti());
  if (i < 0) {
    if (Tieto != OldTieto) AddNewMuutos(Kentta, Tieto, OldTieto, IgnoreRivit, DependKentat, LastRivi);
    return;
  }
  TMuutos* m = FMuutosLista->Items(i);
  if (Tieto == m->OldTieto) {
    FMuutosLista->Delete(i);
    return;
  }
  // The stored old value stays that of the first edit, unless the new call asks for no comparison.
  m->Tieto = Tieto;
  if (OldTieto == MuutosIgnore) m->OldTieto = MuutosIgnore;
  // This one field gathers the old values of successive edits: "x" then "y" gives "xy". Once
  // KAIKKISUOR has been given it replaces the gathered text, and later values are no longer
  // appended.
  if (FKantaNimi == QLatin1String("OPPSUOR") && Kentta == 1) {
    static const QByteArray kaikki = QByteArrayLiteral("KAIKKISUOR");
    if (OldTieto == kaikki)
      m->OldTieto = kaikki;
    else if (m->OldTieto != kaikki)
      m->OldTieto += OldTieto;
  }
  m->IgnoreRivit = IgnoreRivit;
}

// Appends without looking for an earlier entry or comparing the values, so a field can occur
// several times in the list.
void TCustomMuutokset::AddNewMuutos(int32_t Kentta, const QByteArray& Tieto, const QByteArray& OldTieto,
                                    int32_t IgnoreRivit, const TIntegerArray& DependKentat, bool LastRivi) {
  if (Kentta == 0) return;
  auto m = std::make_unique<TMuutos>();
  m->Tieto = Tieto;
  m->OldTieto = OldTieto;
  m->Kanta = FKanta;
  m->Kentta = Kentta;
  m->Kortti = Kortti();
  m->IgnoreRivit = IgnoreRivit;
  m->DependKentat = DependKentat;
  m->LastRivi = LastRivi;
  FMuutosLista->Add(std::move(m));
  // Both tests are needed: SetVrkPaivitys can turn the flag on while no field list exists.
  if (FVrkTallennus && FVrkKentat) FVrkKentat->AddKentta(Kentta);
}

// Deletes only the first match; duplicates made with AddNewMuutos remain.
void TCustomMuutokset::RemoveMuutos(int32_t Kentta) {
  const int i = FindMuutos(Kentta, Kortti());
  if (i >= 0) FMuutosLista->Delete(i);
}

bool TCustomMuutokset::KenttaMuuttunut(int32_t Kentta) const { return FindMuutos(Kentta, Kortti()) >= 0; }

// An empty result means either that there is no entry or that the new value is itself empty.
QByteArray TCustomMuutokset::GetMuutos(int32_t Kentta, int32_t Kortti) const {
  const int i = FindMuutos(Kentta, Kortti);
  return i < 0 ? QByteArray() : FMuutosLista->Items(i)->Tieto;
}

void TCustomMuutokset::AddMuutosText(int32_t Kentta, const QString& Tieto, const QString& OldTieto) {
  AddMuutos(Kentta, TrimmedText(Tieto), TrimmedText(OldTieto));
}
void TCustomMuutokset::AddMuutosInt(int32_t Kentta, int32_t Tieto) {
  AddMuutos(Kentta, IntToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosInt(int32_t Kentta, int32_t Tieto, int32_t OldTieto) {
  AddMuutos(Kentta, IntToKorttiRaw(Tieto), IntToKorttiRaw(OldTieto));
}
void TCustomMuutokset::AddMuutosDecimal(int32_t Kentta, double Tieto) {
  AddMuutos(Kentta, DecimalToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosDecimal(int32_t Kentta, double Tieto, double OldTieto) {
  AddMuutos(Kentta, DecimalToKorttiRaw(Tieto), DecimalToKorttiRaw(OldTieto));
}
void TCustomMuutokset::AddMuutosBoolean(int32_t Kentta, bool Tieto) {
  AddMuutos(Kentta, BoolToRawFlag(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosBoolean(int32_t Kentta, bool Tieto, bool OldTieto) {
  AddMuutos(Kentta, BoolToRawFlag(Tieto), BoolToRawFlag(OldTieto));
}
void TCustomMuutokset::AddMuutosLink(int32_t Kentta, int32_t Tieto) {
  AddMuutos(Kentta, IntToVarRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosLink(int32_t Kentta, int32_t Tieto, int32_t OldTieto) {
  AddMuutos(Kentta, IntToVarRaw(Tieto), IntToVarRaw(OldTieto));
}
void TCustomMuutokset::AddMuutosPvm(int32_t Kentta, TDateTime Tieto) {
  AddMuutos(Kentta, DateToPvmRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosPvm(int32_t Kentta, TDateTime Tieto, TDateTime OldTieto) {
  AddMuutos(Kentta, DateToPvmRaw(Tieto), DateToPvmRaw(OldTieto));
}
void TCustomMuutokset::AddMuutosHetu(int32_t Kentta, const QString& Tieto) {
  AddMuutos(Kentta, HetuToRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosKlo(int32_t Kentta, TDateTime Tieto) {
  AddMuutos(Kentta, KloToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddMuutosMurto(int32_t Kentta, TMurtoLuku Tieto) {
  AddMuutos(Kentta, MurtoToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosText(int32_t Kentta, const QString& Tieto) {
  AddNewMuutos(Kentta, TrimmedText(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosInt(int32_t Kentta, int32_t Tieto) {
  AddNewMuutos(Kentta, IntToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosDecimal(int32_t Kentta, double Tieto) {
  AddNewMuutos(Kentta, DecimalToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosBoolean(int32_t Kentta, bool Tieto) {
  AddNewMuutos(Kentta, BoolToRawFlag(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosLink(int32_t Kentta, int32_t Tieto) {
  AddNewMuutos(Kentta, IntToVarRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosPvm(int32_t Kentta, TDateTime Tieto) {
  AddNewMuutos(Kentta, DateToPvmRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosHetu(int32_t Kentta, const QString& Tieto) {
  AddNewMuutos(Kentta, HetuToRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosKlo(int32_t Kentta, TDateTime Tieto) {
  AddNewMuutos(Kentta, KloToKorttiRaw(Tieto), MuutosIgnore);
}
void TCustomMuutokset::AddNewMuutosMurto(int32_t Kentta, TMurtoLuku Tieto) {
  AddNewMuutos(Kentta, MurtoToKorttiRaw(Tieto), MuutosIgnore);
}

// Kanta is not set here, and the callers in this class pass fresh entries, so it stays null. Save
// relies on that to write the marker code unchanged on every card pass.
void TCustomMuutokset::AddSpecial(std::unique_ptr<TMuutos> M, int32_t Kortti, int32_t Kentta,
                                  const QByteArray& Tieto, const QByteArray& OldTieto) {
  M->Kortti = Kortti;
  M->Kentta = Kentta;
  M->Tieto = Tieto;
  M->OldTieto = OldTieto;
  FMuutosLista->Add(std::move(M));
}

void TCustomMuutokset::AddMultiAvain(int32_t AvainKentta, const QByteArray& AvainTieto) {
  AddSpecial(std::make_unique<TAvainTieto>(), KorttiMultiAvain, AvainKentta, AvainTieto, {});
}
void TCustomMuutokset::AddMultiAvainLink(int32_t AvainKentta, int32_t AvainTieto) {
  AddMultiAvain(AvainKentta, IntToVarRaw(AvainTieto));
}
void TCustomMuutokset::AddMultiAvainPvm(int32_t AvainKentta, TDateTime AvainTieto) {
  AddMultiAvain(AvainKentta, DateToPvmRaw(AvainTieto));
}
// Unlike AddMuutosText, this keeps trailing blanks in the key.
void TCustomMuutokset::AddMultiAvainText(int32_t AvainKentta, const QString& AvainTieto) {
  AddMultiAvain(AvainKentta, StrToRaw(AvainTieto));
}
// The end marker takes effect by its place in the list, so call this after adding the keys and
// changes it closes.
void TCustomMuutokset::EndMultiMuutos() {
  AddSpecial(std::make_unique<TAvainTieto>(), KorttiMultiLoppu, 0, {}, {});
}

// At most one such entry per field, whatever the current card. The first one wins: Mode 1 followed
// by Mode 2 leaves 1.
void TCustomMuutokset::AddUniikkiAvain(int32_t UniikkiKentta, int32_t Mode) {
  for (int i = 0; i < FMuutosLista->Count(); ++i) {
    const TMuutos* m = FMuutosLista->Items(i);
    if (m->Kentta == UniikkiKentta && m->Tieto.startsWith("#UNIQUE#")) return;
  }
  AddSpecial(std::make_unique<TAvainTieto>(), KorttiUniikki, UniikkiKentta, QByteArray("#UNIQUE#") + IntToRaw(Mode),
             {});
}

void TCustomMuutokset::RemoveUniikkiAvain(int32_t UniikkiKentta) {
  for (int i = 0; i < FMuutosLista->Count(); ++i) {
    const TMuutos* m = FMuutosLista->Items(i);
    if (m->Kentta == UniikkiKentta && m->Tieto.startsWith("#UNIQUE#")) {
      FMuutosLista->Delete(i);
      return;
    }
  }
}

void TCustomMuutokset::AddAAKKLuokkaAvain() {
  AddSpecial(std::make_unique<TAvainTieto>(), KorttiAakkLuokka, 0, QByteArrayLiteral("#AAKKLKUPDATE#"), {});
}

// Reuses the entry's slots: the field number carries Kieli and the old value carries Ilmoitus.
void TCustomMuutokset::AddTarkistusSaanto(const QString& HakuRivi, const QString& Ilmoitus, int32_t Kieli) {
  AddSpecial(std::make_unique<TMuutos>(), KorttiTarkistusSaanto, Kieli, StrToRaw(HakuRivi), StrToRaw(Ilmoitus));
}

// The type is written before the school, the reverse of the parameter order.
void TCustomMuutokset::AddMuuttajaAvain(int32_t KouluIdx, int32_t MuuttajaTyyppiIdx, int32_t MuuttajaIdx) {
  AddSpecial(std::make_unique<TAvainTieto>(), KorttiMuuttaja, 0, IntToRaw(MuuttajaTyyppiIdx) + IntToRaw(KouluIdx),
             IntToRaw(MuuttajaIdx));
}

// Replaces the whole selection, including cards added with AddKortti.
void TCustomMuutokset::SetKortti(int32_t Value) { FKortit.assign(1, Value); }

// A lone 0 means that no card is chosen yet and is overwritten. From the initial state, adding 7,
// 9 and 7 gives {7, 9}.
void TCustomMuutokset::AddKortti(int32_t Num) {
  if (FKortit.size() == 1 && FKortit.front() == 0) {
    FKortit.front() = Num;
    return;
  }
  if (IntInArray(Num, FKortit)) return;
  FKortit.push_back(Num);
}

void TCustomMuutokset::SetVrkTallennus(bool Value) {
  FVrkTallennus = Value;
  if (Value && !FVrkKentat) FVrkKentat = std::make_unique<TVrkKentat>();
}

// The first card number survives, so {7, 9} becomes {7} and Kortti() stays valid. The register,
// the MuuttajaID group and the rollback text are kept too.
void TCustomMuutokset::Clear() {
  FMultiple = false;
  FKaikkiTaiEiMitaan = false;
  FVrkTallennus = false;
  FVrkKentat.reset();
  FKortit.resize(1);
  FMuutosLista->Clear();
  FViestit->Clear();
}

// Goes through AddMuutos, so entries merge with those already in the target. The target's register
// and card are switched for each entry and remain at those of the last one; its earlier card
// selection is lost.
void TCustomMuutokset::CopyTo(TCustomMuutokset* MainMuutokset) {
  for (int i = 0; i < FMuutosLista->Count(); ++i) {
    const TMuutos* m = FMuutosLista->Items(i);
    MainMuutokset->FKanta = m->Kanta;
    MainMuutokset->SetKortti(m->Kortti);
    MainMuutokset->AddMuutos(m->Kentta, m->Tieto, m->OldTieto, m->IgnoreRivit, m->DependKentat, m->LastRivi);
  }
}

int32_t TCustomMuutokset::Save(bool TarkistaTuplat) {
  // Must come before the count is taken, or the loop below would miss this entry.
  if (FVrkKentat) AddMuutos(TVrkKentat::VrkKentatKentta, FVrkKentat->Save(), MuutosIgnore);
  const int e = FMuutosLista->Count();

  QByteArray req;
  const QByteArray nolla = IntToRaw(0);
  // The leading zero stands where an entry has the length of its register name. These short
  // records end after the third number, with no value or old value.
  if (TarkistaTuplat) req += nolla + IntToRaw(KorttiTuplaTarkistus) + IntToRaw(0);
  if (FKaikkiTaiEiMitaan) req += nolla + IntToRaw(KorttiOptio) + IntToRaw(2);
  if (FVrkTallennus) req += nolla + IntToRaw(KorttiOptio) + IntToRaw(3);
  if (!FCustomRollBackMuuttaja.isEmpty())
    req += nolla + IntToRaw(KorttiRollBack) + IntToRaw(0) + PackLen32(StrToRaw(FCustomRollBackMuuttaja)) +
           PackLen32({});
  if (FMuuttajaTyyppi > 0 && FMuuttajaID > 0)
    req += nolla + IntToRaw(KorttiMuuttaja) + IntToRaw(0) +
           PackLen32(IntToRaw(FMuuttajaTyyppi) + IntToRaw(FMuuttajaKoulu) + IntToRaw(FMuuttajaKieli)) +
           PackLen32(IntToRaw(FMuuttajaID));

  // Last card written for an entry that has a register. It lives outside the pass loop and so
  // carries over from one card pass to the next.
  int32_t viimeinen = 0;
  QByteArray held;
  const int m = static_cast<int>(FKortit.size());
  for (int p = 1; p <= m; ++p) {
    held.clear();
    QString edNimi;
    for (int i = 0; i < e; ++i) {
      TMuutos* mu = FMuutosLista->Items(i);
      const QString nimi = mu->GetKantaNimi();
      const bool ekaNimi = i == 0;
      const QString edellinen = edNimi;
      edNimi = nimi;
      // The first pass uses the card stored in the entry; later passes put the other selected
      // cards in its place.
      const int32_t c = (!mu->Kanta || p == 1) ? mu->Kortti : FKortit[static_cast<size_t>(p - 1)];
      if (!MuutosSallittu(mu, c)) continue;
      // A negative field number marks a repeat for a further card. With cards {7, 9} and field 12
      // edited on card 7, the passes write (7, 12) and then (9, -12).
      const int32_t f = (mu->Kanta && p >= 2) ? -mu->Kentta : mu->Kentta;
      if (mu->Kanta) {
        // Held records belong to the previous card and must be written before the first record of
        // the next one.
        if (viimeinen != 0 && viimeinen != c) {
          req += held;
          held.clear();
        }
        viimeinen = c;
      }
      // Tested after MuutosSallittu, so a refused entry may lack a card. Throwing here means
      // nothing has been sent.
      if (c == 0) throw Exception(QStringLiteral("TCustomMuutokset.Save: Kor is unset"));
      const QByteArray rec =
          PackLen32(StrToRaw(nimi)) + IntToRaw(c) + IntToRaw(f) + PackLen32(mu->SaveTieto()) + PackLen32(mu->OldTieto);
      if (!ekaNimi && nimi != edellinen) {
        req += held;
        held.clear();
      }
      // Values starting with '#' are put off until the card, the register name or the pass
      // changes, so they follow the plain values of their group: "#x", "a" is written as "a",
      // "#x". The raw value is tested, so the wrapper added by SaveTieto does not count.
      if (mu->Tieto.startsWith('#'))
        held += rec;
      else
        req += rec;
    }
    req += held;
  }
  // Called even when no entry was written; its result becomes the result of Save.
  return LahetaMuutokset(req);
}
