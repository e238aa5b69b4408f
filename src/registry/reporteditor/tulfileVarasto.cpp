// A report definition in the register's report store, and the local
// definition files that carry it from one register database to another.
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/selkarfileutil.h"

namespace tulfile {

namespace {

// A definition file holds this tag as its whole first line, then kDatabase with the register's
// name, then the report's name, then the definition text, and last a kTulTypes line when the
// report has types. SaveTulosteTiedostoon writes that order and LoadTulosteTiedostosta reads it
// back, so the two have to change together; a new tag would make the loader refuse files already
// written.
const QString kTiedostoTunniste = QStringLiteral("VADEZAD6_TULOSTE");
const QString kDatabase = QStringLiteral("DATABASE ");
const QString kTulTypes = QStringLiteral("TulTypes ");

QString TiedostoEiAukea() { return LocText(5854, QStringLiteral("Tiedostoa ei voi avata.")); }

void TallennusEpaonnistui() {
  ShowMessageBox(LocText(5768, QStringLiteral("Tulosteen tallentaminen epäonnistui!")),
                 LocText(242, QStringLiteral("Tallennus epäonnistui!")), MB_OK);
}

}  // namespace

// Puts the document's state and the definition text on a card without storing it. A negative
// FTulIdx means no owner yet: it is filled from TulosteidenOmistaja and stays set in the document
// afterwards, so a caller that may still fail has to put the old value back itself.
void TTulosteFile::TaytaKortti(TRekKortti& Kortti, const QString& Teksti) {
  using namespace tulostevarasto;
  if (FTulIdx < 0) FTulIdx = TulosteidenOmistaja();
  KirjoitaTulosteenYhteiset(Kortti, TTulosteLaji::TulEdit, FFileName, FTulIdx, FOikeusKaikkiKoulut,
                            FOikeusVainRyhma);
  if (FOikeusVainRyhma > 0) Kortti.AddBoolean(KenttaEiRyhmaaTulArk, FEiRyhmaaTulArk);
  Kortti.Add(KenttaKetju, FKetjuTulosteet->Data());
  Kortti.AddBoolean(KenttaAllekirjoitus, FSalliAllekirjoitus);
  Kortti.AddBoolean(KenttaSuomiFiViesti, FSalliSuomiFiViesti);
  Kortti.Add(KenttaTyypit, FTulTypeMulti->Data());
  Kortti.Add(KenttaMaaritys, Teksti.toUtf8());
}

// Stores the document under its number, or as a new card when FTulosteNumero is 0 or less. The
// text is built before the store is looked up, so a failure there leaves the store alone. Each
// failing return after the name check puts name, owner and all-schools flag back through palauta,
// and FTulosteNumero changes only on success.
bool TTulosteFile::SaveTuloste(bool FromFile) {
  FLastFont.clear();
  if (FFileName.isEmpty()) return false;
  const bool uusi = FTulosteNumero <= 0;
  const QString vanhaNimi = FFileName;
  const int32_t vanhaOmistaja = FTulIdx;
  const bool vanhaKaikki = FOikeusKaikkiKoulut;
  // A copy belongs to the saving user's school and is offered to it alone.
  bool kaikkiPois = false;
  // With FTulosteNumero 0, FTulIdx 7 and the all-schools flag on, the owner becomes -1, which
  // TaytaKortti replaces with the saving user's, the flag goes off, and kaikkiPois brings up the
  // notice once the card is stored. A new report whose FTulIdx is already below 0 keeps its flag.
  if (uusi && FTulIdx >= 0) {
    kaikkiPois = FOikeusKaikkiKoulut;
    FTulIdx = -1;
    FOikeusKaikkiKoulut = false;
  }
  const std::unique_ptr<TTxtBufLineFile> teksti = SaveTulosteBuf();
  auto palauta = [&] {
    FFileName = vanhaNimi;
    FTulIdx = vanhaOmistaja;
    FOikeusKaikkiKoulut = vanhaKaikki;
  };
  if (!teksti) {
    palauta();
    return false;
  }
  // The name in a file may already be taken in this store. A null store only skips that search;
  // LuoTulosteVarasto below decides whether saving can go on.
  if (FromFile) {
    if (TKanta* varasto = EtsiTulosteVarasto(FKanta))
      FFileName = VapaaTulosteNimi(varasto, TTulosteLaji::TulEdit, FFileName);
  }
  TKanta* varasto = LuoTulosteVarasto(FKanta);
  if (!varasto) {
    palauta();
    TallennusEpaonnistui();
    return false;
  }
  FTulosteKortti->SetKanta(varasto);
  TaytaKortti(*FTulosteKortti, teksti->GetBuffer());
  const int32_t numero = KirjoitaTulosteKortti(*FTulosteKortti, uusi ? 0 : FTulosteNumero);
  if (numero <= 0) {
    palauta();
    TallennusEpaonnistui();
    return false;
  }
  FTulosteNumero = numero;
  if (kaikkiPois)
    ShowMessageBox(LocText(8269, QStringLiteral("Tulosteelta poistettu näkyminen kaikille kouluille")),
                   LocText(7058, QStringLiteral("Huomautus")), MB_OK);
  return true;
}

// Fills the document from card FTulosteNumero. Clear runs before the checks, so without a number
// or a store the caller is left with an emptied document and no message.
void TTulosteFile::LoadTuloste() {
  using namespace tulostevarasto;
  Clear();
  FLastFont.clear();
  FLastGrid = nullptr;
  FLastCell = nullptr;
  TKanta* varasto = FTulosteNumero > 0 ? EtsiTulosteVarasto(FKanta) : nullptr;
  if (!varasto) return;
  FTulosteKortti->SetKanta(varasto);
  // A failed read goes on with an emptied card, so the fields below take its blank values and not
  // those of a report loaded earlier.
  if (!FTulosteKortti->Read(FTulosteNumero)) FTulosteKortti->Clear();
  TRekKortti& k = *FTulosteKortti;
  FFileName = k.GetText(KenttaNimi);
  FTulIdx = k.GetLink(KenttaOmistaja);
  FOikeusKaikkiKoulut = k.GetBoolean(KenttaKaikkiKoulut);
  FOikeusVainRyhma = k.GetLink(KenttaVainRyhma);
  FEiRyhmaaTulArk = k.GetBoolean(KenttaEiRyhmaaTulArk);
  FKetjuTulosteet->SetData(k.Get(KenttaKetju));
  FSalliAllekirjoitus = k.GetBoolean(KenttaAllekirjoitus);
  FSalliSuomiFiViesti = k.GetBoolean(KenttaSuomiFiViesti);
  SetTulosteTyypit(k.Get(KenttaTyypit));
  LueRivit(k.GetText(KenttaMaaritys));
}

void TTulosteFile::SaveTulosteToRekKortti(TRekKortti* RekKortti) {
  if (!RekKortti) return;
  RekKortti->Clear();
  FLastFont.clear();
  const std::unique_ptr<TTxtBufLineFile> teksti = SaveTulosteBuf();
  if (teksti) TaytaKortti(*RekKortti, teksti->GetBuffer());
}

bool TTulosteFile::PoistaTuloste() {
  // A missing number or store returns false silently; the message is kept for a deletion that was
  // tried and failed.
  TKanta* varasto = FTulosteNumero > 0 ? EtsiTulosteVarasto(FKanta) : nullptr;
  if (!varasto) return false;
  if (PoistaTulosteKortti(varasto, FTulosteNumero)) return true;
  ShowMessageBox(LocText(6820, QStringLiteral("Tulosteiden poistossa virheitä!")),
                 LocText(6821, QStringLiteral("Tulosteiden poistaminen")), MB_OK | MB_ICONERROR);
  return false;
}

bool TTulosteFile::ReadOnly() const { return TulosteVainLuku(FTulIdx); }

bool TTulosteFile::LoadTulosteTiedostosta(const QString& FileName) {
  if (!FileExists(FileName)) {
    ShowMessageBox(Format(LocText(4909, QStringLiteral("Tiedostoa %s ei löydy!!")), {FileName}), TiedostoEiAukea(),
                   MB_OK);
    return false;
  }
  // The whole file is read and checked before the document is touched.
  QString tunniste, kantaRivi, nimi, teksti;
  bool nimiRivi = false;
  try {
    TQuorFileReader r(FileName, csAnsi);
    if (!r.EoF()) tunniste = r.ReadTextLine();
    if (!r.EoF()) kantaRivi = r.ReadTextLine();
    // Tells a file that ends after two lines from one that has a third; a missing name and an
    // empty one are both refused below.
    nimiRivi = !r.EoF();
    if (nimiRivi) nimi = r.ReadTextLine();
    while (!r.EoF()) teksti += r.ReadTextLine() + QStringLiteral("\r\n");
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TTulosteFile.LoadTulosteTiedostosta"), e.Message());
    // Dropping the tag sends a read error down the same refusal as a foreign file, even when the
    // first line had been read correctly.
    tunniste.clear();
  }
  if (tunniste != kTiedostoTunniste) {
    ShowMessageBox(LocText(4907, QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!")),
                   TiedostoEiAukea(), MB_OK);
    return false;
  }
  const QString kanta = kantaRivi.startsWith(kDatabase) ? kantaRivi.mid(kDatabase.size()) : QString();
  if (!FKanta || kanta.compare(FKanta->Nimi(), Qt::CaseInsensitive) != 0) {
    TClientKannat* kannat = FKanta && FKanta->Lista() ? FKanta->Lista() : ClientKannat();
    // The lookup serves the message only: it shows the register's readable name, or the name from
    // the file when the register is not found.
    TKanta* k = kannat && !kanta.isEmpty() ? kannat->FindRekByName(kanta) : nullptr;
    QString naytetty = k ? k->RekisteriNimi() : QString();
    if (naytetty.isEmpty()) naytetty = kanta;
    ShowMessageBox(Format(LocText(4908, QStringLiteral("Tulosteen voi ottaa käyttöön vain siinä rekisterissä, "
                                                       "jossa se on luotu (%s).")),
                          {naytetty}),
                   TiedostoEiAukea(), MB_OK);
    return false;
  }
  // A file cut short before its name stores nothing.
  if (!nimiRivi || nimi.isEmpty()) {
    ShowMessageBox(LocText(4907, QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!")),
                   TiedostoEiAukea(), MB_OK);
    return false;
  }
  FFileName = nimi;
  Clear();
  LueRivit(teksti);
  // Number 0 makes SaveTuloste treat the content as a new report, so an import does not overwrite
  // the report that was open, and an owner left over from that report is replaced.
  FTulosteNumero = 0;
  return SaveTuloste(true);
}

bool TTulosteFile::SaveTulosteTiedostoon(int32_t Tulnum, const QString& FileName) {
  using namespace tulostevarasto;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (!varasto || Tulnum <= 0) return false;
  // The file is made from the stored card and not from the open document, so edits that have not
  // been saved are left out of it.
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(Tulnum) || kortti->Empty()) return false;
  const QString teksti = kortti->GetText(KenttaMaaritys);
  const QString nimi = kortti->GetText(KenttaNimi);
  const QString tyypit = TTextMulti::ToPilkkurivi(kortti->Get(KenttaTyypit));
  // ANSI is chosen only when name, text and types all fit it; one character outside it in any of
  // the three turns the whole file to UTF.
  const TSiirtoCharSet merkisto = IsAnsiSafe(nimi) && IsAnsiSafe(teksti) && IsAnsiSafe(tyypit) ? csAnsi : csUtf;
  try {
    TQuorFileWriter w(FileName, merkisto);
    // Written beside the old file and put in its place only when whole.
    w.SetWriteThenRename(true);
    w.WriteTextLine(kTiedostoTunniste);
    w.WriteTextLine(kDatabase + FKanta->Nimi());
    w.WriteTextLine(nimi);
    w.WriteTextLine(teksti);
    if (!tyypit.isEmpty()) w.WriteTextLine(kTulTypes + tyypit);
    w.Commit();
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TTulosteFile.SaveTulosteTiedostoon"), e.Message());
    ShowMessageBox(Format(LocText(8776, QStringLiteral("Tiedoston %s kirjoitus epäonnistui")), {FileName}),
                   LocText(2605, QStringLiteral("Virhe tallennuksessa!")), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

}  // namespace tulfile
