/*
 * Shows a group card's rights field as 255 check boxes, one section at a time, and puts each click
 * straight into a byte copy of the whole field. FKantaNimet runs parallel to the combo box and
 * FNumerot to the list rows, so an index in one finds its entry in the other. SetIndex loads the
 * card, clicks move FOikeudet away from FAlkuperaiset, and GetChanges hands that pair on for
 * saving. NaytaOikeudet does nothing until Init has built the list.
 */
#include "registry/rights/OikeusPohja.h"

#include <algorithm>
#include <memory>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/CheckLst.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/muutos.h"
#include "record/oikeudet.h"
#include "registry/cardeditor/henkedit.h"
#include "session/OikeusLuettelo.h"

QString OikeusOsionNimi(const QString& Osio) {
  if (Osio.compare(QLatin1String(TOikeusPohja::YleisetOsio), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Yleiset oikeudet");
  if (Osio.compare(QLatin1String(TOikeusPohja::VakriOsio), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Vakri-oikeudet");
  TClientKannat* kannat = ClientKannat();
  TKanta* k = kannat ? kannat->FindRekByName(Osio) : nullptr;
  // A section that matches no register keeps its stored name. This return also covers a missing
  // register list, which is why kannat can be used unchecked below.
  if (!k) return Osio;
  const int32_t kieli = kannat->Kieli();
  // Languages 1 to 4 take a localised name; any other value, such as 0 or 5, takes the plain
  // register name.
  const QString nimi = kieli > 0 && kieli <= 4 ? k->LokalisoituRekisteriNimi(kieli) : k->RekisteriNimi();
  // The register definitions name some registers "hide"; their rights are
  // still asked, so they stay, told apart by the register's own name.
  if (nimi.compare(QLatin1String("hide"), Qt::CaseInsensitive) == 0) return QStringLiteral("hide (%1)").arg(k->Nimi());
  return nimi.isEmpty() ? k->Nimi() : nimi;
}

TOikeusPohja::TOikeusPohja(TComponent* AOwner) : TPasswdPohja(AOwner) {}

TOikeusPohja::~TOikeusPohja() = default;

void TOikeusPohja::Init() {
  // Lista doubles as the mark that the page is built, so a second call adds no second set of
  // controls.
  if (Lista) return;
  KantaOtsikko = new TLabel(this);
  KantaOtsikko->SetName(QStringLiteral("KantaOtsikko"));
  KantaOtsikko->SetCaption(QStringLiteral("Rekisteri"));
  KantaOtsikko->SetBounds(ScaleByDpi(8), ScaleByDpi(11), ScaleByDpi(60), ScaleByDpi(13));
  KantaOtsikko->SetParent(this);

  Kannat = new TComboBox(this);
  Kannat->SetName(QStringLiteral("Kannat"));
  Kannat->SetStyle(csDropDownList);
  Kannat->SetBounds(ScaleByDpi(72), ScaleByDpi(8), ScaleByDpi(240), ScaleByDpi(21));
  Kannat->SetParent(this);
  Kannat->OnChange = [this](TObject*) { NaytaOikeudet(); };

  Lista = new TCheckListBox(this);
  Lista->SetName(QStringLiteral("Lista"));
  Lista->SetBounds(ScaleByDpi(8), ScaleByDpi(36), ScaleByDpi(400), ScaleByDpi(200));
  Lista->SetParent(this);
  Lista->OnClickCheck = [this](TObject*) { ListaClickCheck(); };

  FKantaNimet.clear();
  Kannat->Items()->Clear();
  // The general and the timetabling section first, then the registers by
  // the names a person knows them by, in alphabetical order; the hidden
  // ones last, as their rights are asked too (the grade entry's
  // "arvsyota", for one).
  std::vector<std::pair<QString, QString>> nimetyt, piilotetut;
  if (TClientKannat* kannat = ClientKannat())
    for (int i = 0; i < kannat->Count(); ++i) {
      TKanta* k = kannat->Kanta(i);
      // The field layouts and other registers of registers carry no rights.
      if (!k || k->Nimi().contains(QLatin1Char('.'))) continue;
      // The prefix test below relies on the "hide (...)" form that OikeusOsionNimi returns, so the
      // two must change together. The stored name is lower-cased because ValitseKanta lower-cases
      // the name it looks for.
      const QString nimi = OikeusOsionNimi(k->Nimi());
      (nimi.startsWith(QLatin1String("hide (")) ? piilotetut : nimetyt).emplace_back(nimi, k->Nimi().toLower());
    }
  const auto jarjestys = [](const auto& a, const auto& b) { return CompareSortKeyFi(a.first, b.first) < 0; };
  std::stable_sort(nimetyt.begin(), nimetyt.end(), jarjestys);
  std::stable_sort(piilotetut.begin(), piilotetut.end(), jarjestys);
  std::vector<std::pair<QString, QString>> osiot;
  for (const char* osio : {TOikeusPohja::YleisetOsio, TOikeusPohja::VakriOsio})
    osiot.emplace_back(OikeusOsionNimi(QString::fromLatin1(osio)), QString::fromLatin1(osio));
  osiot.insert(osiot.end(), nimetyt.begin(), nimetyt.end());
  osiot.insert(osiot.end(), piilotetut.begin(), piilotetut.end());
  for (const auto& [nimi, osio] : osiot) {
    FKantaNimet << osio;
    Kannat->Items()->Add(nimi);
  }
  if (!FKantaNimet.isEmpty()) Kannat->SetItemIndex(0);
  ResizeSpecialControls();
  NaytaOikeudet();
}

// Takes the rights from the card henkedit holds at the moment. Kortti only tells an existing card,
// above 0, from a new one, which starts with no rights.
void TOikeusPohja::LueKortti(int32_t Kortti) {
  FOikeudet.clear();
  TRekKortti* k = henkedit ? henkedit->kortti() : nullptr;
  if (k && Kortti > 0) FOikeudet = k->Get(OikeusKentta);
  FAlkuperaiset = FOikeudet;
}

void TOikeusPohja::SetIndex(int32_t Value) {
  TPasswdPohja::SetIndex(Value);
  LueKortti(Value);
  FMuutettu = false;
  NaytaOikeudet();
}

void TOikeusPohja::EnabloiOikeudet(bool Sallittu) {
  TPasswdPohja::EnabloiOikeudet(Sallittu);
  if (Lista) Lista->SetEnabled(Sallittu);
}

void TOikeusPohja::GetChanges(TMuutokset* Muutokset) {
  if (!FMuutettu || !Muutokset) return;
  Muutokset->AddMuutos(OikeusKentta, FOikeudet, FAlkuperaiset);
}

void TOikeusPohja::ClearMuutokset() {
  FMuutettu = false;
  FAlkuperaiset = FOikeudet;
}

// The baseline is emptied, not set to the copied rights, so GetChanges reports the whole field as
// new for the copy. A source without rights leaves nothing to save, and a card that cannot be read
// leaves the page as it was.
void TOikeusPohja::KloonaaKortista(int32_t Vanha) {
  if (!henkedit || Vanha <= 0 || !henkedit->Kanta()) return;
  std::unique_ptr<TRekKortti> vanha = henkedit->Kanta()->RekKorttiCreate();
  if (!vanha->Read(Vanha)) return;
  FOikeudet = vanha->Get(OikeusKentta);
  FAlkuperaiset.clear();
  FMuutettu = !FOikeudet.isEmpty();
  NaytaOikeudet();
}

void TOikeusPohja::ResizeSpecialControls() {
  if (!Lista) return;
  Lista->SetBounds(ScaleByDpi(8), ScaleByDpi(36), std::max(0, Width() - ScaleByDpi(16)),
                   std::max(0, Height() - ScaleByDpi(44)));
}

void TOikeusPohja::ValitseKanta(const QString& Nimi) {
  const int i = FKantaNimet.indexOf(Nimi.toLower());
  if (i < 0 || !Kannat) return;
  Kannat->SetItemIndex(i);
  NaytaOikeudet();
}

void TOikeusPohja::AsetaOikeus(int32_t Numero, bool Paalla) {
  for (size_t i = 0; i < FNumerot.size(); ++i)
    if (FNumerot[i] == Numero) {
      Lista->SetChecked(static_cast<int>(i), Paalla);
      // The click handler is called by hand so that the new tick reaches FOikeudet and the change
      // notice. A number that is not in the list gets this far in no row and changes nothing.
      ListaClickCheck();
      return;
    }
}

void TOikeusPohja::NaytaOikeudet() {
  if (!Lista) return;
  Lista->Items()->Clear();
  FNumerot.clear();
  const int i = Kannat ? Kannat->ItemIndex() : -1;
  if (i < 0 || i >= FKantaNimet.size()) return;
  // Every right a section can hold, captioned where a caption is known.
  // The section's own bytes are shown: the general all-rights flag ticks
  // nothing here (ticked, any click would write every right out).
  QByteArray pidetyt;
  for (const auto& [osio, oikeudet] : TOikeudet::Osiot(FOikeudet))
    if (osio == FKantaNimet[i].toLatin1()) pidetyt = oikeudet;
  Lista->Items()->BeginUpdate();
  for (int32_t n = 1; n <= 255; ++n) {
    const int rivi = Lista->Items()->Add(QStringLiteral("%1  %2").arg(n).arg(OikeudenNimi(FKantaNimet[i], n)));
    // A right is stored as one byte, so number 200 is looked up as byte 0xC8. The range 1 to 255
    // is all that a byte can hold once 0 is left out.
    Lista->SetChecked(rivi, pidetyt.contains(static_cast<char>(n)));
    FNumerot.push_back(n);
  }
  Lista->Items()->EndUpdate();
}

// Sets every right of the shown section from its box, on a working copy that starts from the whole
// field so that the other sections are carried along. When the bytes come out the same, nothing is
// marked as changed and no notice is sent.
void TOikeusPohja::ListaClickCheck() {
  const int i = Kannat ? Kannat->ItemIndex() : -1;
  if (i < 0 || i >= FKantaNimet.size()) return;
  TOikeudet o;
  o.Setoikeudet(FOikeudet);
  o.SetKantaNimi(FKantaNimet[i]);
  for (size_t r = 0; r < FNumerot.size(); ++r) o.SetOikeus(FNumerot[r], Lista->Checked(static_cast<int>(r)));
  if (o.oikeudet() == FOikeudet) return;
  FOikeudet = o.oikeudet();
  FMuutettu = true;
  // The window enables its save as for a field of the card.
  if (henkedit && henkedit->OnKenttaChange) henkedit->OnKenttaChange(this, true);
}
