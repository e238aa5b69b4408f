/*
 * Holds one saved search or sort order and moves it between the record, its card in the ".hku"
 * register and a text file. Init binds the register, Read and Save map the record to numbered card
 * fields, and LoadFromFile ends in Save. FHakuKortti is the shared card buffer: Read and Save fill
 * it, and the two mark setters change one field and write the whole buffer back, so it must hold
 * the card that HakuNumero names.
 */
#include "registry/search/hakuform.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The first line of a file must equal the magic of the record's own kind, so a sort-order file is
// refused where a search is expected.
const QString kHakuMagic = QStringLiteral("VADEZAD6_HAKU");
const QString kAakkostusMagic = QStringLiteral("VADEZAD6_AAKKOSTUS");
const QString kDatabase = QStringLiteral("DATABASE ");
const QString kSearch = QStringLiteral("SEARCH ");
const QString kSearchTypes = QStringLiteral("SEARCHTYPES ");
// Tries of " (2)", " (3)", ... before the last one is taken as it is.
constexpr int kNimiYrityksia = 1000;

// No is stored as an empty field, not "0", because PoistaMerkki takes any content as a set mark.
QByteArray KyllaEi(bool Arvo) { return Arvo ? QByteArrayLiteral("1") : QByteArray(); }

TClientOikeudet* Oikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

void NaytaVirhe(int32_t Teksti, const QString& Oletus, int32_t Otsikko, const QString& OletusOtsikko) {
  ShowMessageBox(LocText(Teksti, Oletus), LocText(Otsikko, OletusOtsikko), MB_OK);
}

void TiedostoViallinen() {
  NaytaVirhe(5957, QStringLiteral("Tiedosto ei ole Selkarin haku tai se on viallinen!"), 5958,
             QStringLiteral("Tiedostoa ei voi avata."));
}

}  // namespace

THaku::THaku() : FHakuKortti(std::make_unique<TRekKortti>()), FHakuTypeMulti(std::make_unique<TCustomMulti>()) {}

THaku::~THaku() = default;

void THaku::Init(const QString& KantaNimi) {
  FKantaNimi = KantaNimi + QStringLiteral(".hku");
  TClientKannat* kannat = ClientKannat();
  FHakuKanta = kannat ? kannat->FindRekByName(FKantaNimi) : nullptr;
  FHakuKortti->SetKanta(FHakuKanta);
}

// The register binding and Tyyppi survive. Number -1 makes the next Save write a new card, and
// group -1 is stored as an empty field.
void THaku::Clear() {
  HakuNumero = -1;
  ReadOnly = false;
  KaikkiKoulut = false;
  Nimi.clear();
  FHakuRivi.clear();
  TClientOikeudet* o = Oikeudet();
  Koulu = o ? o->AsetusIdHaut() : 0;
  Ryhma = -1;
  FOletus = false;
  FExOletus = -1;
  FArkMoodi = 1;
  NakyyHoplossa = false;
  FInfoTieto = false;
  FHakuKortti->Clear();
  FHakuTypeMulti->Clear();
}

void THaku::SetArkistoMoodi(int32_t Value) { FArkMoodi = Value >= 0 && Value <= 2 ? Value : 1; }

void THaku::SetHakuRivi(const QString& Value) {
  if (Value == FHakuRivi) return;
  FHakuRivi = Value;
  FArkMoodi = 1;
}

QByteArray THaku::HakuTyypit() const { return FHakuTypeMulti->Data(); }

void THaku::SetHakuTyypit(const QByteArray& Value) {
  if (Value.isEmpty())
    FHakuTypeMulti->Clear();
  else
    FHakuTypeMulti->SetData(Value);
}

// Tyyppi is not taken from field 50; it stays as the owner set it, and Save writes it back.
void THaku::Read(int32_t Kortti) {
  TRekKortti& k = *FHakuKortti;
  k.Read(Kortti);
  HakuNumero = k.kortti();
  Nimi = RawToStr(k.Get(2));
  SetHakuRivi(RawToStr(k.Get(3)));
  Koulu = VarRawToInt(k.Get(15));
  KaikkiKoulut = k.Get(20) == "1";
  Ryhma = VarRawToInt(k.Get(21));
  TClientOikeudet* o = Oikeudet();
  const bool kaikki = o && o->KaikkiSallittu();
  // Editable with full rights, when the item has no school, or when it belongs to the user's own
  // saved-search school. An item of school 3 is read-only for a user of school 5 without full
  // rights.
  ReadOnly = !(kaikki || Koulu <= 0 || (o && Koulu == o->AsetusIdHaut()));
  // The default mark of an item the user may not edit is not shown as this user's default.
  FOletus = k.Get(10) == "1" && !ReadOnly;
  NakyyHoplossa = k.Get(51) == "1";
  // Must come after SetHakuRivi, which resets the mode to 1 when the line changes; the other way
  // round the stored mode would be lost.
  SetArkistoMoodi(RawStrToIntDef(k.Get(52), 1));
  FInfoTieto = k.Get(53) == "1";
  SetHakuTyypit(k.Get(70));
}

bool THaku::HaeHakuKanta() {
  if (FHakuKanta) return true;
  TClientKannat* kannat = ClientKannat();
  if (kannat && !FKantaNimi.isEmpty()) FHakuKanta = kannat->CreateRek(FKantaNimi, FKantaNimi, 10);
  if (FHakuKanta) {
    // Init bound the buffer to no register, so it has to be bound again before Save uses it.
    FHakuKortti->SetKanta(FHakuKanta);
    return true;
  }
  NaytaVirhe(5974, QStringLiteral("Haun tallentaminen epäonnistui!"), 5973, QStringLiteral("Tallennus epäonnistui!"));
  return false;
}

int32_t THaku::Save() {
  if (!HaeHakuKanta()) return -1;
  TRekKortti& k = *FHakuKortti;
  // Over an existing card the fields the record does not hold (field 1
  // "archived" of the type dialog, and any other code's) are kept: the card
  // is read afresh and only the record's own fields replaced. Card 0 holds
  // the register's definitions: a number below 1 is a new card.
  const bool uusi = HakuNumero <= 0;
  // If the existing card cannot be read, the buffer starts empty but is still written under the
  // same number.
  if (uusi || !k.Read(HakuNumero)) k.Clear();
  // Text fields hold UTF-8.
  k.Add(2, Nimi.toUtf8());
  k.Add(3, FHakuRivi.toUtf8());
  k.Add(10, KyllaEi(FOletus));
  k.Add(15, IntToVarRaw(Koulu));
  k.Add(20, KyllaEi(KaikkiKoulut));
  k.Add(21, Ryhma > 0 ? IntToVarRaw(Ryhma) : QByteArray());
  k.Add(50, Tyyppi == THakuTyyppi::Luettelo ? QByteArrayLiteral("2") : QByteArrayLiteral("1"));
  k.Add(51, KyllaEi(NakyyHoplossa));
  k.Add(52, QByteArray::number(FArkMoodi));
  k.Add(53, KyllaEi(FInfoTieto));
  k.Add(70, FHakuTypeMulti->Data());
  if (uusi)
    HakuNumero = k.WriteNew();
  else
    k.Write(HakuNumero);
  FExOletus = 0;
  return HakuNumero;
}

void THaku::Delete() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && FHakuKanta && HakuNumero > 0) talk->PoistaKortti(FHakuKanta->Nimi(), false, HakuNumero, 0, QString());
  Clear();
}

// Goes through cards 1 to MaxKortteja, stops at the first match and writes it at once. OletusLaji
// stands in for a kind that field 50 does not give: SetOletus passes 1, so such a card counts as a
// search, while SetInfoTieto passes 0, so it never matches kind 2. FHakuKanta must be set, which
// both callers check.
int32_t THaku::PoistaMerkki(int32_t Kentta, int32_t Laji, int32_t OletusLaji) {
  const int32_t maara = FHakuKanta->MaxKortteja();
  std::unique_ptr<TRekKortti> k = FHakuKanta->RekKorttiCreate();
  for (int32_t n = 1; n <= maara; ++n) {
    if (!k->Read(n)) continue;
    if (k->GetLink(15) == Koulu && !k->Get(Kentta).isEmpty() && RawStrToIntDef(k->Get(50), OletusLaji) == Laji) {
      k->Add(Kentta, QByteArray());
      k->Write(n);
      return n;
    }
  }
  return -1;
}

void THaku::SetOletus(bool Value) {
  FExOletus = -1;
  if (FHakuKanta && Value != FOletus)
    FExOletus = PoistaMerkki(10, Tyyppi == THakuTyyppi::Luettelo ? 2 : 1, 1);
  FOletus = Value;
  // A card not yet saved has nothing to mark; the next save writes the mark.
  if (Value && FHakuKanta && HakuNumero > 0) {
    FHakuKortti->Add(10, KyllaEi(true));
    FHakuKortti->Write(HakuNumero);
  }
}

void THaku::SetInfoTieto(bool Value) {
  if (Value == FInfoTieto) return;
  FInfoTieto = Value;
  if (!FHakuKanta) return;
  if (Value) {
    // The kind is fixed at 2, sort orders, whatever Tyyppi says.
    PoistaMerkki(53, 2, 0);
    FHakuKortti->Add(53, KyllaEi(true));
  } else {
    FHakuKortti->Add(53, QByteArray());
  }
  // An unsaved item has no card to write; Save later stores the mark from FInfoTieto.
  if (HakuNumero > 0) FHakuKortti->Write(HakuNumero);
}

// Only the name, line and types are written; school, group, marks and archive mode are not, so a
// loaded item gets those from Clear. One text that is not ANSI-safe is enough to switch the whole
// file to UTF.
void THaku::SaveToFile(const QString& FileName) {
  const QString tyypit = TTextMulti::ToPilkkurivi(FHakuTypeMulti->Data());
  const TSiirtoCharSet merkisto = IsAnsiSafe(Nimi) && IsAnsiSafe(FHakuRivi) && IsAnsiSafe(tyypit) ? csAnsi : csUtf;
  TQuorFileWriter w(FileName, merkisto);
  w.WriteTextLine(Tyyppi == THakuTyyppi::Luettelo ? kAakkostusMagic : kHakuMagic);
  w.WriteTextLine(kDatabase + (FHakuKanta ? FHakuKanta->Nimi() : FKantaNimi));
  w.WriteTextLine(Nimi);
  w.WriteTextLine(kSearch + FHakuRivi);
  if (!tyypit.isEmpty()) w.WriteTextLine(kSearchTypes + tyypit);
}

// Without a session every name counts as free. The register must be bound, which LoadFromFile
// ensures first.
bool THaku::NimiKaytossa(const QString& Nimi) const {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(FHakuKanta->Nimi(), QStringLiteral("#TUH#K2=\"") + Nimi + QLatin1Char('"'), QStringLiteral("K2"), -1,
                   -1, 0, 0, osumat, 0, QStringLiteral(","), -1);
  return !osumat.empty();
}

int32_t THaku::LoadFromFile(const QString& FileName) {
  if (!HaeHakuKanta()) return 0;
  TQuorFileReader r(FileName, csAnsi);
  if (r.ReadTextLine() != (Tyyppi == THakuTyyppi::Luettelo ? kAakkostusMagic : kHakuMagic)) {
    TiedostoViallinen();
    return 0;
  }
  const QString kantaRivi = r.ReadTextLine();
  if (!kantaRivi.startsWith(kDatabase)) return 0;
  const QString kanta = kantaRivi.mid(kDatabase.size());
  if (kanta.compare(FHakuKanta->Nimi(), Qt::CaseInsensitive) != 0) {
    TClientKannat* kannat = ClientKannat();
    TKanta* k = kannat ? kannat->FindRekByName(kanta) : nullptr;
    QString nimi = k ? k->RekisteriNimi() : QString();
    if (nimi.isEmpty()) nimi = kanta;
    ShowMessageBox(Format(LocText(5959, QStringLiteral("Haun voi ottaa käyttöön vain siinä rekisterissä, jossa se on "
                                                       "luotu (%s).")),
                          {nimi}),
                   LocText(5958, QStringLiteral("Tiedostoa ei voi avata.")), MB_OK);
    return 0;
  }
  // The whole file is read before anything is stored: a file cut short
  // (no name or no search line) stores nothing.
  const bool nimiRivi = !r.EoF();
  // The search language has no way to quote a double quote inside a text,
  // and the name goes into the searches that make it unique.
  const QString nimi = r.ReadTextLine().replace(QLatin1Char('"'), QLatin1Char('\''));
  QString rivi;
  bool hakuRivi = false;
  auto tyypit = std::make_unique<TCustomMulti>();
  // The remaining lines may come in any order; unknown ones are skipped, and a later search line
  // replaces an earlier one.
  while (!r.EoF()) {
    const QString l = r.ReadTextLine();
    if (l.startsWith(kSearch)) {
      rivi = l.mid(kSearch.size());
      hakuRivi = true;
    } else if (l.startsWith(kSearchTypes)) {
      const std::unique_ptr<TSafeStringList> osat = SplitQuoted(l.mid(kSearchTypes.size()), true, QLatin1Char(','),
                                                                QLatin1Char('"'), false);
      for (int i = 0; i < osat->Count(); ++i) {
        const QString t = osat->Get(i);
        bool on = false;
        // Rows count from 1. A type already listed is dropped regardless of case, so "Abc,abc"
        // gives one row.
        for (int32_t j = 1; j <= tyypit->Count() && !on; ++j)
          on = tyypit->GetRiviText(j).compare(t, Qt::CaseInsensitive) == 0;
        if (!on) tyypit->AddText(t);
      }
    }
  }
  if (!nimiRivi || nimi.isEmpty() || !hakuRivi) {
    TiedostoViallinen();
    return 0;
  }
  // Nothing in the record changes before this point, which is what keeps it intact when a file is
  // refused. Clear also sets the number to -1, so Save below adds a new card instead of
  // overwriting the loaded one.
  Clear();
  QString vapaa = nimi;
  // With "Lista" and "Lista (2)" taken, the item becomes "Lista (3)".
  for (int n = 2; NimiKaytossa(vapaa) && n <= kNimiYrityksia; ++n) vapaa = nimi + QStringLiteral(" (%1)").arg(n);
  Nimi = vapaa;
  SetHakuRivi(rivi);
  FHakuTypeMulti->SetData(tyypit->Data());
  return Save();
}
