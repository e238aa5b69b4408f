/*
 * Turns layout rows into file bytes and back, checks that a file belongs to a register and asks
 * the user what a merge may take along. An import reads the file with LueAsetteluTiedosto, passes
 * AsetteluKelpaa and, for a single page, KysySiirrettavatKentat, which shortens the rows before
 * the caller merges them. An export needs only KirjoitaAsetteluTiedosto. Rows are handled as raw
 * bytes, and just the first line is turned into text, to compare register names. No state is kept
 * between the calls.
 */
#include "registry/cardeditor/KntTiedosto.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCodeMany.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "session/SkCliTalk.h"

namespace {

const QByteArray kCrLf("\r\n");
const QByteArray kOnlyPage("ONLYPAGE");
const QByteArray kPage("PAGE");
const QByteArray kField("FIELD");

// The field number of a "FIELD" row, 0 when the row is none.
int32_t KentanNumero(const QByteArray& Rivi) {
  // A row under 9 bytes counts as no field row, so RawPosToInt is not asked for a number that a
  // cut row does not hold.
  if (TSelkarKenttaList::GetRowType(Rivi) != artField || Rivi.size() < 9) return 0;
  return RawPosToInt(Rivi, 6);
}

// The register of that name in the session's list, without wildcards.
TKanta* EtsiRekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  if (!kannat || Nimi.isEmpty()) return nullptr;
  const auto nimet = kannat->Kannat();
  // The comparison ignores case, but the lookup is given the spelling of the session's list, not
  // that of the file.
  for (int i = 0; i < nimet->Count(); ++i)
    if (nimet->Strings(i).compare(Nimi, Qt::CaseInsensitive) == 0) return kannat->FindRekByName(nimet->Strings(i));
  return nullptr;
}

QString RekisterinNimi(TKanta* Kanta) {
  TClientKannat* kannat = ClientKannat();
  // Languages 1 to 4 have a localised name; without a session the language is 0 and the plain
  // register name is used.
  const int32_t kieli = kannat ? kannat->Kieli() : 0;
  return kieli > 0 && kieli <= 4 ? Kanta->LokalisoituRekisteriNimi(kieli) : Kanta->RekisteriNimi();
}

}  // namespace

// The last row gets its CR LF too: rows A and B become A, CR LF, B, CR LF. The reader relies on
// this when it drops the empty piece at the end.
QByteArray AsetteluTiedostonTavut(const TRawStringList& Rivit) {
  QByteArray out;
  for (int32_t i = 0; i < Rivit.Count(); ++i) out += Rivit.Get(i) + kCrLf;
  return out;
}

void KirjoitaAsetteluTiedosto(const QString& Tiedosto, const TRawStringList& Rivit) {
  TQuorFileWriter::SimpleWriteRaw(Tiedosto, AsetteluTiedostonTavut(Rivit));
}

std::unique_ptr<TRawStringList> AsetteluTiedostonRivit(const QByteArray& Tavut) {
  auto rivit = std::make_unique<TRawStringList>();
  QByteArray data = Tavut;
  // A UTF-8 byte order mark would otherwise become part of the first line, and the register name
  // would not match.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  qsizetype alku = 0;
  int pala = 0;
  // The bound includes data.size() so that a file ending in CR LF finishes on an empty last piece:
  // for "A" and CR LF, alku goes from 0 to 3, nothing is found there and the loop stops with one
  // row. A last line without CR LF is still kept.
  while (alku <= data.size()) {
    const qsizetype loppu = data.indexOf(kCrLf, alku);
    const bool viimeinen = loppu < 0;
    const QByteArray p = data.mid(alku, (viimeinen ? data.size() : loppu) - alku);
    if (viimeinen && p.isEmpty()) break;
    // The first three pieces are taken as rows whatever they hold, which also guarantees that Put
    // has a row to extend. If a later FIELD row was cut in two and GetRowType does not know the
    // second half, the halves are joined again with the CR LF that parted them.
    if (pala < 3 || TSelkarKenttaList::GetRowType(p) != artUnknown)
      rivit->Add(p);
    else
      // Binary rows may hold CR LF: this piece continues the row before.
      rivit->Put(rivit->Count() - 1, rivit->Get(rivit->Count() - 1) + kCrLf + p);
    ++pala;
    if (viimeinen) break;
    alku = loppu + kCrLf.size();
  }
  return rivit;
}

std::unique_ptr<TRawStringList> LueAsetteluTiedosto(const QString& Tiedosto) {
  TQuorFileReader lukija(Tiedosto, csAnsi);
  lukija.Open();
  return AsetteluTiedostonRivit(lukija.ReadRawFullData());
}

QString AsetteluTiedostonNimi(const QString& KantaNimi, const QString& Sivu, bool YksiSivu) {
  return YksiSivu ? KantaNimi + QStringLiteral("_") + Sivu + QStringLiteral(".as2") : KantaNimi + QStringLiteral(".ase");
}

// The text before the bar is shown and the pattern after it selects the files. There is one such
// pair, so the dialogs use filter index 1.
QString AsetteluSuodatin(bool YksiSivu) {
  return LocText(8101, QStringLiteral("Selkar Q6 asettelu")) +
         (YksiSivu ? QStringLiteral(" (*.as2)|*.as2") : QStringLiteral(" (*.ase)|*.ase"));
}

TAsetteluHylkays TarkistaAsetteluRivit(const TRawStringList& Rivit, const QString& KantaNimi, bool YksiSivu,
                                       TKanta** TiedostonKanta) {
  // Cleared first, so that the caller finds nullptr unless another register is found below.
  if (TiedostonKanta) *TiedostonKanta = nullptr;
  // An empty file gives an empty name, for which EtsiRekisteri finds nothing, so in a named
  // register it is refused as EiTasmaa.
  const QString nimi = Rivit.Count() > 0 ? RawToStr(Rivit.Get(0)) : QString();
  if (nimi != KantaNimi) {
    TKanta* toinen = EtsiRekisteri(nimi);
    if (TiedostonKanta) *TiedostonKanta = toinen;
    return toinen ? TAsetteluHylkays::ToinenRekisteri : TAsetteluHylkays::EiTasmaa;
  }
  const QByteArray toka = Rivit.Count() > 1 ? Rivit.Get(1) : QByteArray();
  // A one-page file starts its page with "ONLYPAGE"; anything else there
  // would merge nothing, so it is refused as well.
  if (YksiSivu ? !toka.startsWith(kOnlyPage) : toka.startsWith(kOnlyPage)) return TAsetteluHylkays::EiTasmaa;
  return TAsetteluHylkays::Ei;
}

bool AsetteluKelpaa(const TRawStringList& Rivit, const TKanta* Kanta, bool YksiSivu) {
  TKanta* toinen = nullptr;
  switch (TarkistaAsetteluRivit(Rivit, Kanta ? Kanta->Nimi() : QString(), YksiSivu, &toinen)) {
    case TAsetteluHylkays::Ei: return true;
    // This result is given only when a register was found, so toinen is not null here.
    case TAsetteluHylkays::ToinenRekisteri:
      ShowMessageBox(Format(LocText(5855, QStringLiteral("Asettelun voi ottaa käyttöön vain siinä rekisterissä, jossa "
                                                         "se on luotu (%s).")),
                            {RekisterinNimi(toinen)}),
                     LocText(5854, QStringLiteral("Tiedostoa ei voi avata.")), MB_OK);
      return false;
    case TAsetteluHylkays::EiTasmaa:
      ShowMessageBox(LocText(4485, QStringLiteral("Tiedosto ei täsmää siirtotapaan")),
                     LocText(2640, QStringLiteral("Virheellinen määritys")), MB_OK);
      return false;
  }
  return false;
}

TPikaHakuOsumat SiirrettavatKentat(const TRawStringList& Rivit, const TSelkarKenttaList& Lista) {
  TPikaHakuOsumat out;
  // Rows 0 and 1 are the register name and the line that tells the kind of file. Fields the
  // register does not know, or that lie on no page, are left out: they have no place to lose, so
  // there is nothing to ask.
  for (int32_t i = 2; i < Rivit.Count(); ++i) {
    const int32_t nro = KentanNumero(Rivit.Get(i));
    TKenttaMaaritys* m = nro ? Lista.EtsiKentta(nro) : nullptr;
    if (!m || !m->AluKentta()) continue;
    out.push_back({nro, m->Nimi() + QStringLiteral(" (") + m->AluKentta()->Sivu() + QStringLiteral(")")});
  }
  return out;
}

// One row is dropped for each entry in Pois. The search starts over for the next entry, so the
// shift of the rows after Delete does no harm.
void JataSiirtamatta(TRawStringList& Rivit, const TPikaHakuOsumat& Pois) {
  for (const TPikaHakuOsuma& o : Pois)
    for (int32_t i = 2; i < Rivit.Count(); ++i)
      if (KentanNumero(Rivit.Get(i)) == o.Numero) {
        Rivit.Delete(i);
        break;
      }
}

// The list kentat changes its meaning on the way: it goes into the chooser as the fields that
// could move and comes back as those that stay. Without placed fields nothing is asked, and on a
// cancel Rivit is untouched.
bool KysySiirrettavatKentat(TRawStringList& Rivit, const TSelkarKenttaList& Lista, TCustomForm* Omistaja) {
  TPikaHakuOsumat kentat = SiirrettavatKentat(Rivit, Lista);
  if (kentat.empty()) return true;
  auto t = std::make_unique<TSimpleTasoittaja>(Application);
  t->SetCaption(LocText(8242, QStringLiteral("Määritä siirrettävät kentät")));
  if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(8243, QStringLiteral("Siirrettävät kentät")));
  if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(8244, QStringLiteral("Kentät, joita ei siirretä")));
  t->SetSalliTyhja(true);
  CenterForm(t.get(), Omistaja);
  // Every field starts on the transfer side; list 1 comes back.
  const bool ok = t->KysySiirrettavat(kentat, true, false, 2, TPikaHakuOsumat());
  // The form is owned by Application; once that is terminating, release() keeps the form from
  // being deleted here.
  if (Application->Terminated()) {
    (void)t.release();
    return false;
  }
  if (!ok) return false;
  JataSiirtamatta(Rivit, kentat);
  return true;
}

int32_t ValitseAsetteluKoulu(TCustomForm* Omistaja, int32_t Oma) {
  auto lista = std::make_unique<TPickManyForm>(Omistaja);
  lista->Clear();
  lista->SetCaption(LocText(5862, QStringLiteral("Valitse asettelu johon tallennetaan...")));
  lista->SetErotin(QStringLiteral(" @^@"));
  lista->AddColumn(LocText(5861, QStringLiteral("Oma")));
  lista->AddColumn(LocText(5860, QStringLiteral("Asettelukoulu")));
  lista->SetMultiSelect(false);
  // Without a session the list is still shown, but with no schools in it. Each row is one string,
  // with the separator set above parting the mark from the name.
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat koulut;
    talk->HaeHaku(QStringLiteral("KoulunTiedot"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), koulut);
    for (const TPikaHakuOsuma& k : koulut)
      lista->Add(k.Numero, (k.Numero == Oma ? QStringLiteral("+++ @^@ ") : QStringLiteral(" @^@ ")) + k.Nimi);
  }
  CenterForm(lista.get(), Omistaja);
  lista->ShowModal();
  if (Application->Terminated()) {
    (void)lista.release();
    return 0;
  }
  return lista->Tulos() ? lista->Valittu() : 0;
}
