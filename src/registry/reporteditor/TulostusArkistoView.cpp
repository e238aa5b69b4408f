/*
 * Opens a register's archive of saved printouts, lists them and turns the selected ones into
 * previews that can be printed, renamed, regrouped or deleted. SetKantaNimi picks one of two
 * storage layouts, and the fetching, renaming and deleting code branches on that choice through
 * FRekisterinArkisto. HaeArkisto first finds the owner cards, then loads their printouts into
 * FTulLista, and TaytaLista copies these to the list so that a list row index equals an FTulLista
 * index. The user can re-order the displayed lines, so code that starts from a display line maps
 * it with GetRiviIndex before it touches a printout. Selection drives the rest: NaytaValitut keeps
 * the previews in step with it, and a save the server refuses ends in a new fetch.
 */
#include "registry/reporteditor/TulostusArkistoView.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/Juppari.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/SiirtoListBox.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/ToolBar.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "vakri/model/VakriUser.h"

namespace {

// More selected rows than this go into one preview.
constexpr int kEsikatseluja = 20;

// The item belongs to Owner, which frees it, while Parent decides where it shows. Callers pass "-"
// with a null handler to get a separator line.
TMenuItem* ArkistoKohta(TComponent* Owner, TMenuItem* Parent, const QString& Caption, TNotifyEvent Click) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(Caption);
  m->OnClick = std::move(Click);
  Parent->Add(m);
  return m;
}

// Null when there is no session, so callers have to test the result before asking for a right.
TClientOikeudet* ArkistoOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// A register right of the logged user; none without a session or register.
bool ArkistoOikeus(const QString& Kanta, int Id) {
  TClientOikeudet* o = ArkistoOikeudet();
  if (!o || Kanta.isEmpty()) return false;
  try {
    return o->KannanOikeusSallittu(Kanta, Id);
  } catch (const Exception&) {
    // A failed look-up counts as no right, so the feature stays hidden and window creation goes
    // on.
    return false;
  }
}

// Any result of 0 or more is a yes; a negative one, such as a refusal, leaves the caller's action
// undone.
bool KyllaEiKysymys(const QString& Viesti, const QString& Otsikko, TCustomForm* Omistaja) {
  return OptionRequest(Viesti, Otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, IDI_QUESTION, Omistaja) >= 0;
}

}  // namespace

TTulostusArkistoViewer::TTulostusArkistoViewer()
    : FTulLista(std::make_unique<TTulLista>()), FMuutokset(std::make_unique<TMuutokset>()) {}

// The frame was created without an owner, so it is deleted here. The viewer pointer and the close
// handler are cut first, because previews closing during the delete would otherwise call back into
// an object that is being destroyed.
TTulostusArkistoViewer::~TTulostusArkistoViewer() {
  if (FForm) {
    FForm->SetViewer(nullptr);
    FForm->OnCloseTuloste = nullptr;
    delete FForm;
  }
  // The orientation is put back only if Show saved one; a viewer that was never shown leaves the
  // printer alone.
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->SetOrientation(static_cast<TVirtualPrinterOrientation>(FSuunta));
}

QString TTulostusArkistoViewer::KantaNimi() const {
  if (!FArkisto) return QString();
  return FRekisterinArkisto ? FArkisto->Nimi() : FOmistajaKanta;
}

// Decides the storage mode, so it has to run before CreateForm and HaeArkisto. With the shared
// archive a printout is a card of its own and Kentta holds that card's number; with a per-register
// archive it is one field on the owner's archive card and Kentta holds the field number.
void TTulostusArkistoViewer::SetKantaNimi(const QString& Value) {
  FOmistajaKanta = Value;
  FArkisto = nullptr;
  FRekisterinArkisto = false;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = talk && talk->Tietokanta() ? talk->Tietokanta() : ClientKannat();
  if (kannat) {
    // The shared archive wins when it exists. Only without it is the register's own one tried, for
    // example "OppHenk" gives "OppHenk.tulark". If neither is found FArkisto stays null, and
    // fetching and the change actions do nothing.
    FArkisto = kannat->FindRekByName(QStringLiteral("tularkisto"));
    if (!FArkisto && !Value.isEmpty()) {
      FArkisto = kannat->FindRekByName(Value + QStringLiteral(".tulark"));
      FRekisterinArkisto = FArkisto != nullptr;
    }
  }
  FMuutokset->SetKanta(FArkisto);
}

// Turns a sort order into an expression that yields the owner's name: K2+" "+K3 becomes K2&K3, and
// -*K2+K3 also becomes K2&K3.
void TTulostusArkistoViewer::SetAakkostus(const QString& Value) {
  QString s = Value;
  // The longer pattern has to go first. If the single plus signs were replaced before it, the
  // quoted space would stay behind as &" "&.
  s.replace(QStringLiteral("+\" \"+"), QStringLiteral("&"));
  s.replace(u'+', u'&');
  // The leading marks are taken off in this order, one of each at most, so "-*K2" loses both.
  if (s.startsWith(u'-')) s.remove(0, 1);
  if (s.startsWith(u'*')) s.remove(0, 1);
  FAakkostus = s.isEmpty() ? QStringLiteral("K2&K3") : s;
}

// Takes a row index, not a display line, and gives null outside the range, so the negative tag of
// the combined preview finds no printout.
TTulArkTuloste* TTulostusArkistoViewer::RivinTuloste(int Rivi) const {
  return Rivi >= 0 && Rivi < FTulLista->Count() ? FTulLista->Items(Rivi) : nullptr;
}

// ---------------------------------------------------------------------------
// The window

void TTulostusArkistoViewer::CreateForm() {
  // Rights are asked for the owner register and not for the archive, so SetKantaNimi must have
  // been called. The answer settles both the extra list column and the two group items in the
  // menu.
  FRyhmaSarake = ArkistoOikeus(FOmistajaKanta, 13);
  const bool poisto = ArkistoOikeus(FOmistajaKanta, 122);

  FForm = new TEsikatseluMDI(nullptr);
  FPaneeli = new TPanel(FForm);
  FPaneeli->SetParent(FForm);
  FPaneeli->SetBevelOuter(bvNone);
  FPaneeli->SetCaption(QString());
  FPaneeli->SetTop(FForm->ToolBar2->Top() + FForm->ToolBar2->Height());
  FPaneeli->SetHeight(ScaleByDpi(101));
  FPaneeli->SetAlign(alTop);
  // Worked out from the panel's top and height, which therefore have to be set before this line.
  FForm->Splitter->SetTop(FPaneeli->Top() + FPaneeli->Height());
  FLista = new TSiirtoListBox(FPaneeli);
  FLista->SetParent(FPaneeli);
  FLista->SetAlign(alClient);
  FLista->Constraints().SetMinHeight(ScaleByDpi(37));
  FLista->SetMultiSelect(true);

  FPopupMenu = new TPopupMenu(FForm);
  TMenuItem* juuri = FPopupMenu->Items();
  FMenuEtsi = ArkistoKohta(FForm, juuri, LocText(184, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."),
                           [this](TObject* s) { EtsiClick(s); });
  FMenuEtsi->SetShortCut(ShortCut('F', TShiftState{ssCtrl}));
  FMenuEtsiSeuraava = ArkistoKohta(FForm, juuri, LocText(63, QStringLiteral("Etsi seuraava")),
                                   [this](TObject* s) { EtsiSeuraavaClick(s); });
  FMenuEtsiSeuraava->SetShortCut(ShortCut('N', TShiftState{ssCtrl}));
  ArkistoKohta(FForm, juuri, QStringLiteral("-"), nullptr);
  FMenuMuutaNimi =
      ArkistoKohta(FForm, juuri, LocText(3954, QStringLiteral("Muuta nimeä")), [this](TObject* s) { MuutaNimiClick(s); });
  if (FRyhmaSarake) {
    // The group items and the delete item exist only with the matching right. Their pointers stay
    // null otherwise, which is why UpdateEnabled tests them before use.
    FMenuMuutaRyhma = ArkistoKohta(FForm, juuri, LocText(7245, QStringLiteral("Muuta tulosteen käyttäjäryhmä")),
                                   [this](TObject* s) { MuutaRyhmaClick(s); });
    FMenuPoistaRyhma = ArkistoKohta(FForm, juuri, LocText(7246, QStringLiteral("Poista tulosteen käyttäjäryhmä")),
                                    [this](TObject* s) { PoistaRyhmaClick(s); });
  }
  ArkistoKohta(FForm, juuri, QStringLiteral("-"), nullptr);
  if (poisto)
    FMenuPoista = ArkistoKohta(FForm, juuri, LocText(3, QStringLiteral("Poista")), [this](TObject* s) { PoistaClick(s); });
  FMenuTulosta = ArkistoKohta(FForm, juuri, LocText(20, QStringLiteral("Tulosta")),
                              [this](TObject* s) { FForm->MenuPrintClick(s); });
  FMenuTulostaPdf = ArkistoKohta(FForm, juuri, LocText(10911, QStringLiteral("Tulosta pdf")),
                                 [this](TObject* s) { TulostaPdfClick(s); });
  FPopupMenu->OnPopup = [this](TObject* s) { PopupOpened(s); };
  FLista->Lista()->SetPopupMenu(FPopupMenu);

  // The column order here must match the order in which KirjoitaRivi writes its cells; the group
  // column shifts the later ones by one in both places.
  FLista->SetColCount(FRyhmaSarake ? 5 : 4);
  int sarake = 0;
  FLista->Column(sarake++)->SetCaption(LocText(204, QStringLiteral("Omistaja")));
  if (FRyhmaSarake) FLista->Column(sarake++)->SetCaption(LocText(7250, QStringLiteral("Käyttäjäryhmä")));
  FLista->Column(sarake)->SetCaption(LocText(35, QStringLiteral("Pvm")));
  // Dates are stored as day, month and year, so as plain text 02.01.2024 would come before
  // 15.03.2020. The column type tells the list what it holds.
  FLista->Column(sarake++)->SetDataType(dtPvm);
  FLista->Column(sarake)->SetCaption(LocText(135, QStringLiteral("Klo")));
  FLista->Column(sarake++)->SetDataType(dtAika);
  FLista->Column(sarake)->SetCaption(LocText(88, QStringLiteral("Tuloste")));
  FLista->SecondarySortCols().push_back(FLista->Column(0));
  FLista->SetSortStatus(1);
  FLista->CountCaptionWidths(true);

  FLista->Lista()->OnClick = [this](TObject*) { NaytaValitut(); };
  FLista->Lista()->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { KeyUp(s, k, sh); };
  FForm->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { KeyUp(s, k, sh); };
  // The first preview is built when the window opens, not during the fetch, so HaeArkisto can run
  // before Show without drawing anything.
  FForm->OnShowForm = [this](TObject*) {
    if (FLista->LineCount() > 0) ValitseRivi(0);
  };
  FForm->OnCloseTuloste = [this](TObject* s) { TulosteSuljettu(s); };
  FForm->OnFindTuloste = [this](TObject* s) { EtsiClick(s); };
  FForm->OnFindNextTuloste = [this](TObject* s) { EtsiSeuraavaClick(s); };
  FForm->SetViewer(this);
}

// The frame calls this for a preview's own menu. The delete entry needs the same right as the
// pop-up's, and the Delete key in KeyUp works through this menu as well.
void TTulostusArkistoViewer::CreateMenus(TEsikatseluForm* Form, TMainMenu*) {
  if (ArkistoOikeus(FOmistajaKanta, 122))
    Form->ShowPoistoTulArkMenu([this](TObject* s) { PoistaClick(s); });
  Form->ShowPrinterMenu();
  Form->ShowPdfPrintMenu([this](TObject* s) { TulostaPdfClick(s); });
  Form->EnableShortCuts(false);
}

void TTulostusArkistoViewer::Show() {
  if (!FForm) return;
  // Saved once only. A second Show must not overwrite the user's orientation with one that was set
  // while previews were open; the destructor restores it.
  if (GlobalPrinter && !FSuuntaTallessa) {
    FSuunta = GlobalPrinter->Orientation();
    FSuuntaTallessa = true;
  }
  FForm->ShowModal();
}

// ---------------------------------------------------------------------------
// Fetching

void TTulostusArkistoViewer::HaeArkisto() {
  TCursorScope odota;
  // Read before InitListat, which puts the order back to owner card numbers; otherwise a refetch
  // would lose the sort order in use.
  const int tyyli = FTulLista->SortStyle();
  // Previews are tied to line numbers, which a new fill gives anew.
  if (FForm) FForm->ReleaseForms(0);
  FTulLista->InitListat();
  try {
    if (FArkisto) {
      // Owners are looked up on the first fetch only and FHakuKortit is reused afterwards, so
      // SetKorttiLista has to be called before that fetch. FHakuKortit is filled as the last step
      // of HaeOmistajat, so a look-up that throws is tried again next time.
      if (FHakuKortit.isEmpty()) HaeOmistajat();
      HaeTulosteet();
    }
  } catch (const Exception& e) {
    // The old lines no longer match FTulLista once it has been emptied. The list is refilled with
    // whatever was read before the failure, ahead of the message box that lets the user act again.
    TaytaLista();
    // The catalogue has no sentence for a failed fetch: the reason under
    // the window's own (translated) name says it.
    ShowIconMessage(e.Message(), LocText(5359, QStringLiteral("Tulostearkisto")), IDI_WARNING, FForm);
    return;
  }
  // No order chosen yet: with a single card the printouts go by date and time reversed, newest
  // first, and with several cards they go by owner name.
  if (tyyli == -1) {
    if (FKorttiLista.size() < 2) {
      FTulLista->ChangeOrder();
      FTulLista->SetSortStyle(2);
    } else {
      FTulLista->SetSortStyle(0);
    }
  } else {
    FTulLista->SetSortStyle(tyyli);
  }
  TaytaLista();
}

// Splits a text such as "123 # Virtanen": the mark is at index 4, the first 3 characters give card
// 123 and the name starts at index 6. One character on each side of the mark is taken as a
// separator. Text without the mark, or without a positive card number, adds no owner.
void TTulostusArkistoViewer::LisaaOmistaja(const QString& Teksti, bool VainLuku) {
  const qsizetype risuaita = Teksti.indexOf(u'#');
  if (risuaita < 0) return;
  const int32_t kortti = Teksti.left(std::max<qsizetype>(0, risuaita - 1)).trimmed().toInt();
  const QString nimi = Teksti.mid(risuaita + 2).trimmed();
  if (kortti > 0) FTulLista->AddOmistaja(kortti, nimi, VainLuku);
}

void TTulostusArkistoViewer::HaeOmistajat() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || FKorttiLista.empty()) return;
  TClientOikeudet* o = talk->Oikeudet();
  const bool yksiKoulu = o && o->KouluIdx() > 0;
  // True in both storage modes, since the name of a per-register archive begins with its
  // register's name.
  const bool opiskelijat = KantaNimi().startsWith(QLatin1String("opphenk"), Qt::CaseInsensitive);
  const QString oppHenk = QStringLiteral("OppHenk");
  TIntegerArray haettavat;
  const auto ota = [&](int32_t Kortti) {
    // Two chosen cards can lead to the same linked card; without this test its printouts would be
    // fetched and listed twice.
    if (!IntInArray(Kortti, haettavat)) haettavat.push_back(Kortti);
  };
  for (int32_t kortti : FKorttiLista) {
    if (opiskelijat) {
      const QString hetu = HetuRawToText(talk->GetField(oppHenk, kortti, 5));
      // Only a card with a valid identity code is searched for linked cards. Any other falls
      // through to the plain handling below and is its own sole owner.
      if (CheckHetu(hetu, true, false)) {
        const QString lauseke = QStringLiteral("V1&\"#\"&") + FAakkostus;
        // The chosen card is its own owner whether or not the look-up
        // answers it.
        LisaaOmistaja(talk->GetWithParseri(oppHenk, lauseke, kortti, nullptr, 0), false);
        ota(kortti);
        TPikaHakuOsumat osumat;
        talk->HaeLinkCache(oppHenk, QStringLiteral("K5"), hetu, kortti, 20, true, osumat, true, -1, QString());
        for (const TPikaHakuOsuma& h : osumat) {
          // The search can answer the starting card too, which has already been added as writable.
          // Other hits count only if the expression gives a yes.
          if (h.Numero == kortti ||
              !IsYesText(talk->GetWithParseri(oppHenk, QStringLiteral("K15[1]^K820"), h.Numero, nullptr, 0)))
            continue;
          // Linked cards are read-only when the user's rights are tied to one school; the chosen
          // card itself was added as writable.
          LisaaOmistaja(talk->GetWithParseri(oppHenk, lauseke, h.Numero, nullptr, 0), yksiKoulu);
          ota(h.Numero);
        }
        continue;
      }
    }
    LisaaOmistaja(QString::number(kortti) + QStringLiteral(" # ") +
                      talk->GetWithParseri(FOmistajaKanta, FAakkostus, kortti, nullptr, 0),
                  false);
    ota(kortti);
  }
  if (haettavat.empty()) haettavat.push_back(FKorttiLista.front());
  FHakuKortit = IntArrayToRaw(haettavat);
}

// Both storage modes end in AddTuloste with the same byte layout, so the rest of the class need
// not know where a printout came from.
void TTulostusArkistoViewer::HaeTulosteet() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FArkisto) return;
  for (int32_t kortti : RawToIntArray(FHakuKortit)) {
    auto k = FArkisto->RekKorttiCreate();
    if (FRekisterinArkisto) {
      // The archive card has the same number as its owner card. An owner with nothing archived
      // simply has no card, or an empty one.
      if (k->Read(kortti) && !k->Empty()) LueArkistokortti(kortti, k->Data());
      continue;
    }
    TPikaHakuOsumat osumat;
    talk->HaeHaku(FArkisto->Nimi(), QStringLiteral("N3=") + QString::number(kortti), QStringLiteral("V1"), osumat);
    for (const TPikaHakuOsuma& h : osumat) {
      if (!k->Read(h.Numero)) continue;
      // Builds the stored form that SetData reads from separate fields of the shared card: name,
      // date, time and drawing commands. The order and the length widths must stay as SetData
      // expects them. No group is appended, so it keeps its default of 0.
      const QByteArray data =
          PackLen16(k->Get(2)) + PackLen16(k->Get(10)) + PackLen16(k->Get(11)) + PackLen32(k->Get(20));
      AddTuloste(RawToStr(k->Get(3)).trimmed().toInt(), h.Numero, data);
    }
  }
}

void TTulostusArkistoViewer::LueArkistokortti(int32_t Omistaja, const QByteArray& KortinData) {
  TRekKorttiBase k;
  k.SetData(KortinData);
  QByteArray tieto;
  // Field number 0 ends the walk, so an empty card adds nothing.
  for (int32_t kentta = k.GetFirst(tieto); kentta != 0; kentta = k.GetNext(tieto)) AddTuloste(Omistaja, kentta, tieto);
}

// Group 0 means everyone may see the printout. Any other group needs a session with rights, and a
// user with full rights passes before the group itself is looked at.
bool TTulostusArkistoViewer::Nakyva(const TTulArkTuloste& T) const {
  if (T.TulData.isEmpty()) return false;
  const int32_t ryhma = T.TulRyhma();
  if (ryhma == 0) return true;
  TClientOikeudet* o = ArkistoOikeudet();
  if (!o) return false;
  if (o->KaikkiSallittu()) return true;
  // Without an answer of the timetabling rights a timetable printout stays hidden.
  if (ryhma == -100) return VakriOikeus(3);
  return IntInArray(ryhma, o->Ryhmat());
}

void TTulostusArkistoViewer::AddTuloste(int32_t Omistaja, int32_t Kentta, const QByteArray& Data) {
  TTulArkOmistaja* o = FTulLista->Omistaja(Omistaja);
  // A printout needs a known owner, because its read-only flag and its name on the list come from
  // there.
  if (!o) return;
  auto t = std::make_unique<TTulArkTuloste>();
  t->VainLuku = o->VainLuku;
  t->Kortti = Omistaja;
  t->Kentta = Kentta;
  // Must come before the visibility test, which reads the drawing commands and the group that this
  // fills in.
  t->SetData(Data);
  if (!Nakyva(*t)) return;
  FTulLista->Add(std::move(t));
}

// Writes one printout's cells by row index, both when the list is filled and after a rename or
// group change. The column counter follows the columns made in CreateForm.
void TTulostusArkistoViewer::KirjoitaRivi(int Rivi) {
  TTulArkTuloste* t = RivinTuloste(Rivi);
  if (!t || !FLista) return;
  int sarake = 0;
  FLista->Add(Rivi, sarake++, FTulLista->GetOmistajaNimi(t->Kortti), clBlack);
  if (FRyhmaSarake) FLista->Add(Rivi, sarake++, FTulLista->GetRyhmaNimi(t), clBlack);
  FLista->Add(Rivi, sarake++, t->Pvm, clBlack);
  FLista->Add(Rivi, sarake++, t->Klo, clBlack);
  FLista->Add(Rivi, sarake, t->TulNimi, clBlack);
}

// Every line is rebuilt, which drops the old selection, so the menu states and the counts are
// worked out again at the end.
void TTulostusArkistoViewer::TaytaLista() {
  if (!FLista) return;
  FLista->ClearLines();
  for (int i = 0; i < FTulLista->Count(); ++i) KirjoitaRivi(i);
  FLista->Invalidate();
  UpdateEnabled();
  PaivitaInfo();
}

// ---------------------------------------------------------------------------
// Selection and previews

std::vector<int> TTulostusArkistoViewer::ValitutRivit() const {
  std::vector<int> rivit;
  if (!FLista) return rivit;
  for (int r = FLista->GetValittu(); r >= 0; r = FLista->GetNextValittu()) rivit.push_back(FLista->GetRiviIndex(r));
  return rivit;
}

void TTulostusArkistoViewer::PaivitaInfo() {
  if (!FForm || !FLista) return;
  FForm->UpdateInfo(FLista->LineCount(), static_cast<int>(ValitutRivit().size()));
}

// One read-only printout in the selection is enough to close every changing action for the whole
// selection.
void TTulostusArkistoViewer::UpdateEnabled() {
  if (!FLista) return;
  const std::vector<int> rivit = ValitutRivit();
  bool vainLuku = false;
  for (int r : rivit)
    if (TTulArkTuloste* t = RivinTuloste(r)) vainLuku = vainLuku || t->VainLuku;
  const bool tulosteita = FLista->LineCount() > 0;
  FMenuEtsi->SetEnabled(tulosteita);
  FMenuEtsiSeuraava->SetEnabled(tulosteita && !FHakuSana.isEmpty());
  FMenuMuutaNimi->SetEnabled(!rivit.empty() && !vainLuku);
  if (FMenuMuutaRyhma) FMenuMuutaRyhma->SetEnabled(!rivit.empty() && !vainLuku);
  if (FMenuPoistaRyhma) FMenuPoistaRyhma->SetEnabled(!rivit.empty() && !vainLuku);
  if (FMenuPoista) FMenuPoista->SetEnabled(!rivit.empty() && !vainLuku);
}

void TTulostusArkistoViewer::PopupOpened(TObject*) {
  const bool esikatselu = FForm && FForm->AktiivinenEsikatselu();
  // Opens or closes the whole menu by whether a preview is active. The two search items depend on
  // the list instead, so they are set again afterwards.
  for (int i = 0; i < FPopupMenu->Items()->Count(); ++i) FPopupMenu->Items()->Items(i)->SetEnabled(esikatselu);
  const bool tulosteita = FLista->LineCount() > 0;
  FMenuEtsi->SetEnabled(tulosteita);
  FMenuEtsiSeuraava->SetEnabled(tulosteita && !FHakuSana.isEmpty());
}

// Rivi is a display line here, unlike in RivinTuloste. Lines outside the list are ignored, which
// also covers an empty list.
void TTulostusArkistoViewer::ValitseRivi(int Rivi) {
  if (!FLista || Rivi < 0 || Rivi >= FLista->LineCount()) return;
  TListBox* l = FLista->Lista();
  l->ClearSelection();
  l->SetSelected(Rivi, true);
  l->SetItemIndex(Rivi);
  NaytaValitut();
}

// Brings the previews in line with the selection. Preview number n shows the n-th selected row,
// and the preview's tag records which row it was read for.
void TTulostusArkistoViewer::NaytaValitut() {
  if (!FForm || !FLista) return;
  const std::vector<int> rivit = ValitutRivit();
  const int valittuja = static_cast<int>(rivit.size());
  TCursorScope odota;
  FForm->LockClientWindowUpdate();
  int kaytetty = 0;
  const auto valmistele = [](TEsikatseluForm* F) {
    F->Tulostaja()->SetSelkarMode(true);
    F->Tulostaja()->Clear();
  };
  // Runs on every way out, the early return and exceptions included, so the window lock is always
  // released. Kaytetty is a reference because the count is known only at the end: previews from
  // that number on are left over from an earlier selection and are released.
  struct TLopuksi {
    TTulostusArkistoViewer* V;
    int& Kaytetty;
    int Valittuja;
    ~TLopuksi() {
      V->FForm->SetTulosteetCount(Valittuja);
      V->FForm->ReleaseForms(Kaytetty);
      V->FForm->UnlockClientWindowUpdate();
      V->FForm->CheckControlEnabled();
      V->UpdateEnabled();
      V->PaivitaInfo();
      if (V->FForm->Visible()) V->FForm->SetFocus();
    }
  } lopuksi{this, kaytetty, valittuja};
  // 20 selected rows still get a preview each; 21 share one. Its tag of -2 marks it as belonging
  // to no single row, which TulosteSuljettu and PoistaClick rely on.
  if (valittuja > kEsikatseluja) {
    TEsikatseluForm* f = FForm->CreateMdiChildForm(0, -2);
    f->SetTag(-2);
    valmistele(f);
    f->SetTulosteNimi(QString());
    for (int r : rivit) {
      LueTuloste(RivinTuloste(r), f->Tulostaja());
      ++FLuetut;
    }
    f->Init();
    kaytetty = 1;
    return;
  }
  std::unique_ptr<TVuzirNaytto> edistyminen;
  if (valittuja > 4) edistyminen = std::make_unique<TVuzirNaytto>();
  for (int r : rivit) {
    TEsikatseluForm* f = FForm->CreateMdiChildForm(kaytetty, r);
    // A preview already tagged with this row is kept as it is, so adding one row to a selection
    // does not read the unchanged ones again.
    if (f->Tag() != r) {
      f->SetTag(r);
      valmistele(f);
      TTulArkTuloste* t = RivinTuloste(r);
      const QString omistaja = t ? FTulLista->GetOmistajaNimi(t->Kortti) : QString();
      const QString nimi = t ? t->TulNimi : QString();
      f->SetTulosteNimi(omistaja.isEmpty() ? nimi : Format(QStringLiteral("%s - %s"), {omistaja, nimi}));
      LueTuloste(t, f->Tulostaja());
      ++FLuetut;
    }
    f->Init();
    ++kaytetty;
    // With 5 selected rows the steps are 20, 40, 60, 80 and 100 per cent.
    if (edistyminen) VuzirSetProsentti(kaytetty * 100 / valittuja);
  }
}

void TTulostusArkistoViewer::TulosteSuljettu(TObject* Sender) {
  auto* f = dynamic_cast<TEsikatseluForm*>(Sender);
  // Closing a single preview deselects its row. The combined preview has a negative tag and leaves
  // the selection alone. FindRiviIndex turns the row index back into a display line.
  if (f && f->Tag() >= 0 && FLista) {
    const int rivi = FLista->FindRiviIndex(f->Tag());
    if (rivi >= 0) FLista->Lista()->SetSelected(rivi, false);
    FLista->Invalidate();
  }
  UpdateEnabled();
  PaivitaInfo();
}

void TTulostusArkistoViewer::KeyUp(TObject*, TVirtualKey& Key, TShiftState Shift) {
  // Combinations with Shift, Ctrl or Alt are left alone, so that extending a selection or using a
  // menu shortcut does not also move the row.
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !FLista) return;
  if (Key == VK_DELETE) {
    TEsikatseluForm* f = FForm ? FForm->AktiivinenEsikatselu() : nullptr;
    TMenuItem* m = f ? f->MenuPoista() : nullptr;
    // Passes the menu item as the sender because PoistaClick reads its tag: the second item for
    // several selected rows, the first for one.
    if (m && m->Enabled() && m->Count() >= 2) PoistaClick(m->Items(ValitutRivit().size() > 1 ? 1 : 0));
    return;
  }
  int siirto = 0;
  if (Key == VK_LEFT || Key == VK_UP) siirto = -1;
  if (Key == VK_RIGHT || Key == VK_DOWN) siirto = 1;
  if (siirto == 0) return;
  // Marks the key as handled. The same handler sits on both the list and the frame, and a key
  // handled twice would move two lines.
  Key = 0;
  const int rivi = FLista->ItemIndex() + siirto;
  if (rivi >= 0 && rivi < FLista->LineCount()) ValitseRivi(rivi);
}

// ---------------------------------------------------------------------------
// Word search

void TTulostusArkistoViewer::EtsiClick(TObject*) {
  QString sana = FHakuSana;
  if (!AskText(LocText(3269, QStringLiteral("Anna hakusana")), sana, FForm)) return;
  FHakuSana = LowerStr(sana);
  // A new word starts from the top of the list; cancelling the question keeps the old word and its
  // position.
  FHakuKursori = 0;
  EtsiSeuraavaClick(nullptr);
}

void TTulostusArkistoViewer::EtsiSeuraavaClick(TObject*) {
  if (FHakuSana.isEmpty() || !FLista) return;
  // "lasku" becomes "*lasku*" and matches anywhere in a cell, while "lasku*" is used as typed and
  // matches only at the start.
  const QString maski = FHakuSana.startsWith(u'*') || FHakuSana.endsWith(u'*')
                            ? FHakuSana
                            : QStringLiteral("*") + FHakuSana + QStringLiteral("*");
  for (int r = std::max(0, FHakuKursori); r < FLista->LineCount(); ++r) {
    const int rivi = FLista->GetRiviIndex(r);
    for (int c = 0; c < FLista->ColCount(); ++c) {
      if (!WildcardMatch(LowerStr(FLista->Get(rivi, c)), maski)) continue;
      ValitseRivi(r);
      // The next search goes on from the line below the hit. When nothing more is found the
      // position returns to 0, so searching once more starts from the top.
      FHakuKursori = r + 1;
      return;
    }
  }
  FHakuKursori = 0;
  ShowOptionMessage(LocText(3270, QStringLiteral("Hakua vastaavaa tietoa ei löytynyt.")),
                    LocText(5948, QStringLiteral("Hakutulos")), nullptr, 0, false, IDI_INFORMATION, FForm);
}

// ---------------------------------------------------------------------------
// Changes

namespace {

QString VainLukuTeksti() {
  return LocText(6670, QStringLiteral("Sinulla on vain lukuoikeus valittuihin tulosteisiin."));
}

}  // namespace

// Called by the changing actions themselves, so they do not depend on the menu items being
// disabled. The first read-only row found is enough to stop the whole action.
bool TTulostusArkistoViewer::VainLukuEsto() {
  for (int r : ValitutRivit()) {
    TTulArkTuloste* t = RivinTuloste(r);
    if (!t || !t->VainLuku) continue;
    ShowIconMessage(VainLukuTeksti(),
                    LocText(6191, QStringLiteral("Toiminto estetty")), IDI_WARNING, FForm);
    return true;
  }
  return false;
}

bool TTulostusArkistoViewer::Tallenna() {
  if (FMuutokset->Count() == 0) return true;
  const bool ok = FMuutokset->Save(false) != 0;
  // The server's messages go with the change set, so they are shown first.
  if (!ok) FMuutokset->NaytaViestit();
  // Cleared after a failure too; otherwise the refused changes would go out again with the next
  // save.
  FMuutokset->Clear();
  return ok;
}

void TTulostusArkistoViewer::MuutaNimiClick(TObject*) {
  const std::vector<int> rivit = ValitutRivit();
  if (!FArkisto || rivit.empty() || VainLukuEsto()) return;
  if (rivit.size() > 1 && !KyllaEiKysymys(LocText(3953, QStringLiteral("Muutetaanko kaikkien valittujen tulosteiden nimi?")),
                                         LocText(3952, QStringLiteral("Muuttaa useita")), FForm))
    return;
  TTulArkTuloste* eka = RivinTuloste(rivit.front());
  if (!eka) return;
  QString nimi = eka->TulNimi;
  // Cancelling, or keeping the first printout's name, ends here with nothing saved.
  if (!AskText(LocText(144, QStringLiteral("Anna nimi")), nimi, FForm) || nimi == eka->TulNimi) return;
  FMuutokset->Clear();
  for (int r : rivit) {
    TTulArkTuloste* t = RivinTuloste(r);
    if (!t) continue;
    // Set before the change is recorded, because a per-register archive stores the printout as one
    // field and GetTallennusData packs the new name together with everything else. The shared
    // archive has the name in a field of its own, so only that is sent.
    t->TulNimi = nimi;
    if (FRekisterinArkisto) {
      FMuutokset->SetKortti(t->Kortti);
      FMuutokset->AddNewMuutos(t->Kentta, t->GetTallennusData(), MuutosIgnore);
    } else {
      FMuutokset->SetKortti(t->Kentta);
      FMuutokset->AddNewMuutosText(2, nimi);
    }
    KirjoitaRivi(r);
  }
  // A refused save leaves the list as the server holds it.
  if (!Tallenna()) HaeArkisto();
  FLista->Invalidate();
}

// Ryhma 0 removes the group. Rows that already have the wanted group are passed over, and if no
// change is recorded Tallenna succeeds without calling the server.
void TTulostusArkistoViewer::AsetaRyhma(int32_t Ryhma) {
  bool vakri = false;
  FMuutokset->Clear();
  for (int r : ValitutRivit()) {
    TTulArkTuloste* t = RivinTuloste(r);
    if (!t) continue;
    // Timetable printouts keep their group. They are skipped while the other rows are still
    // changed, and the user is told once after the save.
    if (t->TulRyhma() == -100) {
      vakri = true;
      continue;
    }
    if (t->TulRyhma() == Ryhma) continue;
    t->SetTulRyhma(Ryhma);
    if (FRekisterinArkisto) {
      FMuutokset->SetKortti(t->Kortti);
      FMuutokset->AddNewMuutos(t->Kentta, t->GetTallennusData(), MuutosIgnore);
    }
    KirjoitaRivi(r);
  }
  const bool ok = Tallenna();
  FLista->Invalidate();
  if (vakri)
    ShowIconMessage(LocText(8342, QStringLiteral("Vakrin tulosteen käyttäjäryhmää ei voida muuttaa tai poistaa.")),
                    LocText(6191, QStringLiteral("Toiminto estetty")), IDI_WARNING, FForm);
  // The rows were already changed in memory and on the list, so a refused save needs a fetch to
  // bring back the stored groups.
  if (!ok) HaeArkisto();
}

void TTulostusArkistoViewer::MuutaRyhmaClick(TObject*) {
  const std::vector<int> rivit = ValitutRivit();
  if (!FArkisto || rivit.empty() || VainLukuEsto()) return;
  if (rivit.size() > 1 &&
      !KyllaEiKysymys(LocText(7248, QStringLiteral("Muutetaanko kaikkien valittujen tulosteiden käyttäjäryhmä?")),
                      LocText(3952, QStringLiteral("Muuttaa useita")), FForm))
    return;
  TLinkPicker valinta;
  if (TPickOne* f = valinta.PickForm(); f && FForm) CenterForm(f, FForm);
  valinta.Caption = LocText(7249, QStringLiteral("Valitse tulosteen tulosteryhmä"));
  valinta.KantaNimi = QStringLiteral("groups");
  valinta.HakuAakk = QStringLiteral("L2");
  valinta.Pick();
  // The picked card's number becomes the group. 0 must not get through, since AsetaRyhma would
  // take it as a removal.
  if (valinta.PickIndex() > 0) AsetaRyhma(valinta.PickIndex());
}

void TTulostusArkistoViewer::PoistaRyhmaClick(TObject*) {
  const std::vector<int> rivit = ValitutRivit();
  if (!FArkisto || rivit.empty() || VainLukuEsto()) return;
  if (rivit.size() > 1 &&
      !KyllaEiKysymys(LocText(7247, QStringLiteral("Poistetaanko kaikkien valittujen tulosteiden tulosteryhmä?")),
                      LocText(3952, QStringLiteral("Muuttaa useita")), FForm))
    return;
  // A printout with no group passes Nakyva for everyone, so removing the group widens who sees it.
  AsetaRyhma(0);
}

void TTulostusArkistoViewer::PoistaClick(TObject* Sender) {
  std::vector<int> rivit = ValitutRivit();
  if (!FArkisto || !FLista || FLista->LineCount() == 0 || rivit.empty()) return;
  // Only the previews' "Kaikki valitut tulosteet" deletes every selected
  // row; the pop-up's "Poista" and "Valittu tuloste" delete the active
  // preview's printout.
  const auto* kohta = dynamic_cast<TMenuItem*>(Sender);
  const bool kaikki = kohta && kohta != FMenuPoista && kohta->Tag() == 2;
  const QString virheita = LocText(3955, QStringLiteral("Korttien poistossa virheitä"));
  if (kaikki && rivit.size() > 1) {
    if (VainLukuEsto()) return;
    const QString kysymys =
        LocText(3957, QStringLiteral("Poistetaanko kaikki valittuna olevat tulosteet tulostearkistosta?")) +
        Format(QStringLiteral(" (%d %s)"), {static_cast<int>(rivit.size()), LocText(4568, QStringLiteral("kpl"))});
    if (!KyllaEiKysymys(kysymys, LocText(3958, QStringLiteral("Useamman tulosteen poistaminen")), FForm)) return;
  } else {
    TEsikatseluForm* f = FForm->AktiivinenEsikatselu();
    // A preview without a row of its own, such as the combined one, cannot say which printout to
    // delete, so this way ends in a message.
    if (!f || f->Tag() < 0 || !RivinTuloste(f->Tag())) {
      ShowIconMessage(QString(), virheita, IDI_WARNING, FForm);
      return;
    }
    // The selection is replaced by the active preview's row alone, even when more rows are
    // selected.
    rivit = {static_cast<int>(f->Tag())};
    if (RivinTuloste(f->Tag())->VainLuku) {
      ShowIconMessage(VainLukuTeksti(),
                      LocText(6191, QStringLiteral("Toiminto estetty")), IDI_WARNING, FForm);
      return;
    }
    const QString kysymys = LocText(3961, QStringLiteral("Poistetaanko valittu tuloste tulostearkistosta?")) +
                            QStringLiteral("\r\n\r\n") + LocText(88, QStringLiteral("Tuloste")) +
                            QStringLiteral(": \"") + f->TulosteNimi() + QStringLiteral("\"");
    if (!KyllaEiKysymys(kysymys, LocText(3960, QStringLiteral("Tulosteen poistaminen")), FForm)) return;
  }
  QString virhe;
  bool hylatty = false;
  {
    // The wait cursor and the progress display end with this block, before any message box opens.
    TCursorScope odota;
    TVuzirNaytto edistyminen;
    try {
      if (FRekisterinArkisto) {
        FMuutokset->Clear();
        for (int r : rivit) {
          TTulArkTuloste* t = RivinTuloste(r);
          FMuutokset->SetKortti(t->Kortti);
          // In a per-register archive, deleting means saving an empty value to the printout's
          // field; the owner's archive card itself stays. In the shared archive the printout's
          // whole card is deleted.
          FMuutokset->AddNewMuutos(t->Kentta, QByteArray(), MuutosIgnore);
        }
        hylatty = !Tallenna();
      } else if (TVuDerovuTalk* talk = SelkarTalk()) {
        TIntegerArray kortit;
        for (int r : rivit) kortit.push_back(RivinTuloste(r)->Kentta);
        // The server answers with an error text, and an empty one counts as success.
        virhe = RawToStr(talk->PoistaKortit(FArkisto->Nimi(), false, kortit, 0, QString())).trimmed();
      }
    } catch (const Exception& e) {
      virhe = e.Message();
    }
  }
  if (!virhe.isEmpty()) ShowIconMessage(virhe, virheita, IDI_WARNING, FForm);
  // A refused save has shown the server's own messages.
  if (!virhe.isEmpty() || hylatty) {
    // Some of the deletions may have gone through before the error, so the list is read again
    // instead of being adjusted row by row.
    HaeArkisto();
  } else {
    for (auto it = rivit.rbegin(); it != rivit.rend(); ++it) {
      FForm->CloseTuloste(*it);
      FLista->DelSelectedRivi(*it);
    }
  }
  UpdateEnabled();
  PaivitaInfo();
  FForm->CheckControlEnabled();
}

void TTulostusArkistoViewer::TulostaPdfClick(TObject*) {
  const std::vector<int> rivit = ValitutRivit();
  if (rivit.empty()) return;
  TSaveDialog d(FForm);
  d.SetDefaultExt(QStringLiteral("pdf"));
  d.SetFilter(LocText(3966, QStringLiteral("Pdf-tiedostot (*.pdf)|*.PDF")));
  TOpenOptions asetukset = d.Options();
  asetukset.Include(ofOverwritePrompt);
  d.SetOptions(asetukset);
  if (!d.Execute()) return;
  QString nimi = d.FileName();
  TCursorScope odota;
  // Each printout gets a file of its own: the first under the chosen name, the next ones under
  // names stepped on from it.
  for (int r : rivit) {
    TTulostusTauluSelkar tuloste;
    tuloste.SetTulostusKohde(PdfTiedosto);
    tuloste.SetTiedosto(nimi);
    tuloste.SetSelkarMode(true);
    tuloste.CreateTulostaja();
    tuloste.Tulostaja()->SetSelkarMode(true);
    tuloste.Tulostaja()->Clear();
    LueTuloste(RivinTuloste(r), tuloste.Tulostaja());
    tuloste.TulostaPdf(nullptr);
    // The name is set again so that the step starts from the name just used, whatever the printing
    // left there.
    tuloste.SetTiedosto(nimi);
    tuloste.IncTiedostoNimi();
    nimi = tuloste.Tiedosto();
  }
}
